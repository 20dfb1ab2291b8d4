/*
 * Reads an STL hull, cuts it into stations with the slice settings from importOptions(), and
 * prints the stations as offsets text. A read or slice failure is refused with that step's own
 * error before anything is printed.
 */
#include <memory>
#include <string>

#include "cli_common.h"
#include "geometry/slice.h"
#include "geometry/stl.h"

namespace tavrels::cli {

void addSliceCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "slice", "Cut an STL hull into stations and print them as an offsets file whose stations keep their order "
                 "(import it with --keep-order)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("MODEL", *file, "STL file (binary or text) of the whole hull or of one side")->required();
    cmd->callback([file] {
        runText([file] {
            StlMesh mesh = readStlFile(*file);
            if (!mesh.ok()) throw Refused{mesh.error};
            // The mesh's corners are moved into the slicer, and the mesh is not used afterwards.
            const SlicedHull sliced = sliceMesh(std::move(mesh.corners), importOptions().slice);
            if (!sliced.ok()) throw Refused{sliced.error};
            return offsetsText(sliced);
        });
    });
}

}  // namespace tavrels::cli
