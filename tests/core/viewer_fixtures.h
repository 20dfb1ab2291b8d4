#pragma once
// Names of the viewer's views in test messages.
#include "viewer/camera.h"

namespace tavrels::fixtures {

inline const char* name(viewer::View v) {
    switch (v) {
        case viewer::View::ThreeD: return "3D";
        case viewer::View::Front: return "front";
        case viewer::View::Profile: return "profile";
        case viewer::View::Top: return "top";
    }
    return "?";
}

}  // namespace tavrels::fixtures
