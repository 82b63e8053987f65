#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/Md5.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlProgramWorkshop.h"
#include "engine/render/gl/GlShaders.h"
#include "support/TestFolder.h"

using namespace engine;

namespace {

// Sources of their own, so no other test's kept program is met here.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColor;
void main() { fragColor = uColour * 0.5 + vec4(0.0, 0.0, 0.0, 0.5); }  // GlProgramTest
)";

class GlProgramTest : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped()) return;
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "the driver hands out no program binaries";
        cache_ = testsupport::EmptyTestFolder("gl_program_cache");
        Application::SetTemporaryCachePath(cache_.string());
    }
    void TearDown() override {
        GlProgramWorkshop::SetHelper("");
        Application::SetTemporaryCachePath("");
        std::filesystem::remove_all(cache_);
        GlWindowTest::TearDown();
    }

    // The colour the program draws over the whole of an 8 x 8 target.
    Color32 draw(GlProgram& program) {
        RenderTexture target(8, 8, 0);
        backend_->BindTarget(&target);
        glViewport(0, 0, 8, 8);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        program.Use();
        glUniform4f(program.Uniform("uColour"), 0.8f, 0.0f, 0.4f, 1.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        std::vector<Color32> px;
        EXPECT_TRUE(backend_->ReadPixels(&target, 4, 4, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    }

    std::filesystem::path cache_;
};

// The second start takes the program from the cache and draws the same; a damaged or foreign file is made
// again from the sources rather than handed to the driver.
TEST_F(GlProgramTest, ALinkedProgramIsKeptAndTakenBackAtTheNextStart) {
    const Color32 expected(102, 0, 51, 255);
    const std::string file = GlProgram::KeptFile(kVertex, kFragment);
    EXPECT_EQ(file.rfind(cache_.string(), 0), 0u) << file;
    {
        GlProgram first;
        first.Build(kVertex, kFragment);
        EXPECT_FALSE(first.fromKept());
        EXPECT_EQ(draw(first), expected);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        GlProgram again;
        again.Build(kVertex, kFragment);
        EXPECT_TRUE(again.fromKept());
        EXPECT_EQ(draw(again), expected);
    }

    struct Damage {
        const char* what;
        std::streamoff at;
    };
    for (const Damage& d : {Damage{"tag", 0}, Damage{"digest", 14}, Damage{"driver bytes", 60}}) {
        SCOPED_TRACE(d.what);
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(d.at);
            f.put('\x7f');
        }
        GlProgram rebuilt;
        rebuilt.Build(kVertex, kFragment);
        EXPECT_FALSE(rebuilt.fromKept());
        EXPECT_EQ(draw(rebuilt), expected);
        GlProgram fromTheNewFile;
        fromTheNewFile.Build(kVertex, kFragment);
        EXPECT_TRUE(fromTheNewFile.fromKept()) << "the damaged file was written again";
    }

    // Whole and with a right digest, but bytes the driver refuses (as after a driver update).
    {
        std::ifstream in(file, std::ios::binary);
        std::string header(8 + 4, '\0');
        in.read(header.data(), static_cast<std::streamsize>(header.size()));
        const std::string refused(4096, 'x');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << header << Md5::Hash(refused) << refused;
    }
    GlProgram refusedByTheDriver;
    refusedByTheDriver.Build(kVertex, kFragment);
    EXPECT_FALSE(refusedByTheDriver.fromKept());
    EXPECT_EQ(draw(refusedByTheDriver), expected);

    std::filesystem::resize_file(file, 20);
    GlProgram cut;
    cut.Build(kVertex, kFragment);
    EXPECT_FALSE(cut.fromKept());
    EXPECT_EQ(draw(cut), expected);
}

TEST_F(GlProgramTest, AnUnwritableCacheStillBuildsTheProgram) {
    // A file where the folder should be: nothing can be kept, and nothing fails.
    std::filesystem::create_directories(cache_);
    std::ofstream(cache_ / "programs") << "in the way";
    GlProgram program;
    program.Build(kVertex, kFragment);
    EXPECT_FALSE(program.fromKept());
    EXPECT_EQ(draw(program), Color32(102, 0, 51, 255));
}

// A program missing from the cache has a run of the game make every program the engine draws with, and this
// process takes them from the cache folder; its own compiler is never used for them. A program that is not the
// engine's is still compiled here, and a helper that fails leaves the compiling to this process.
TEST_F(GlProgramTest, MissingProgramsAreMadeByAHelperRunOfTheGame) {
    GlProgramWorkshop::SetHelper(VELMORA_BINARY_DIR "/velmora");
    GlProgram surface;
    surface.Build(GlShaders::surfaceVertex(), GlShaders::surfaceFragment());
    EXPECT_TRUE(surface.fromKept());
    for (const GlShaders::Program& p : GlShaders::all())
        EXPECT_TRUE(std::filesystem::exists(GlProgram::KeptFile(p.vertex, p.fragment))) << p.fragment;
    GlProgram ui;
    ui.Build(GlShaders::uiVertex(), GlShaders::uiFragment());
    EXPECT_TRUE(ui.fromKept());
    GlProgram own;
    own.Build(kVertex, kFragment);
    EXPECT_FALSE(own.fromKept());
    EXPECT_EQ(draw(own), Color32(102, 0, 51, 255));

    std::filesystem::remove_all(cache_);
    for (const char* helper : {"/bin/false", "/no/such/velmora"}) {
        SCOPED_TRACE(helper);
        GlProgramWorkshop::SetHelper(helper);
        GlProgram compiledHere;
        compiledHere.Build(GlShaders::depthVertex(), GlShaders::depthFragment());
        EXPECT_FALSE(compiledHere.fromKept());
        EXPECT_NE(compiledHere.id(), 0u);
        std::filesystem::remove_all(cache_);
    }
}

}  // namespace
