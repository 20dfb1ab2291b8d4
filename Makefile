# Tavrels: `make run` installs what is missing, builds and starts the program;
# `make test` installs, builds and runs every test (GUI tests under Xvfb).
BUILD      ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench cli clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No graphical display (DISPLAY is not set): the window cannot open here."; \
	  echo "Use the batch tool instead, e.g.:"; \
	  echo "  $(BUILD)/tavrels-cli import samples/box_barge.txt"; \
	  echo "  $(BUILD)/tavrels-cli --help"; \
	  exit 1; \
	fi
	cd samples && $(abspath $(BUILD))/tavrels

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE gui
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -L gui

bench: build
	$(BUILD)/tavrels_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD)
