#pragma once
// A linked GL shader program (the renderer's and the overlay's). The same GLSL body serves OpenGL
// ES 3.0 and GL 3.3 core: the version line is chosen for the context when it compiles.

#include <string_view>

namespace engine {

class GlProgram {
public:
    // Compiles and links; on failure logs the compiler's words and stays invalid (draws nothing).
    GlProgram(bool gles, std::string_view name, std::string_view vertex, std::string_view fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    // Makes the program current; false (and nothing bound) when it is invalid.
    bool use() const;
    // A uniform's location, -1 when the program has none of that name (GL ignores -1). Asks
    // the GL each time: look locations up once after making the program, not in the frame.
    int uniform(const char* name) const;
    // The context is gone and took the program with it: nothing is left to delete.
    void abandon() { id_ = 0; }

private:
    unsigned id_ = 0;
};

} // namespace engine
