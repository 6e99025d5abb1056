#pragma once

#include <qopengl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class QOpenGLFunctions_3_3_Core;

// A program's GL name and the locations of its active uniforms: what every
// context of one share group can use alike. Holds no function table and
// deletes nothing itself; its owner deletes the name, with a context of the
// share group current, or leaves it to the driver when the group ends.
struct LinkedProgram {
    // Looked up by name without building a string: uniforms are set many
    // times a frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using UniformLocations = std::unordered_map<std::string, GLint, NameHash, std::equal_to<>>;

    GLuint id = 0;  // a program that failed to link keeps its name: binding it draws nothing
    UniformLocations uniformLocations;

    // Location -1 makes GL ignore the value, as it does for any unknown name.
    GLint uniformLocation(std::string_view name) const;
};

// Compiles the stages from the compiled-in shader sources (an empty geometry
// name: no geometry stage) and links them, with the context of gl current.
// Leaves the program current when it links. A link failure is reported on
// standard output and the program left unbound, so one bad program does not
// take the whole window down.
LinkedProgram utils_linkProgram(const std::string& vertexShaderName, const std::string& fragmentShaderName,
                                const std::string& geometryShaderName, QOpenGLFunctions_3_3_Core& gl);
