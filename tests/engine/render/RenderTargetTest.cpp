// Offscreen images: a picture that will get mipmaps has room for all of them from the start,
// so making them needs no second copy of it; a plain frame has one level; a new format or
// size remakes the images, the same ones keep them (the colour image too once its depth
// buffer was dropped).
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "engine/render/RenderTarget.h"

namespace stripes::test {
namespace {

GLint levelsOf(const RenderTarget& target) {
    GLint levels = 0;
    glBindTexture(GL_TEXTURE_2D, target.colorTexture());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    return levels;
}

class OffscreenImages : public RenderWorld {};

TEST_F(OffscreenImages, AMipmappedTargetHasRoomForEveryLevelAndAPlainOneForOne) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    struct Case {
        int width, height;
        TargetFormat format;
        GLint levels;
    };
    const Case cases[] = {
        {64, 64, {}, 1},
        {64, 64, {.mipmaps = true}, 7},
        {100, 40, {.mipmaps = true}, 7},  // down to 1 x 1 along the longer side
        {64, 64, {.shallowDepth = true}, 1},
        {64, 64, {}, 1},
    };
    RenderTarget target;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " mipmaps " << c.format.mipmaps);
        target.ensure(c.width, c.height, c.format);
        EXPECT_EQ(levelsOf(target), c.levels) << "remade for its format";
        target.bind();
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
}

TEST_F(OffscreenImages, AskingForTheSameImagesAgainKeepsWhatTheyHold) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    RenderTarget target;
    target.ensure(8, 8, {.mipmaps = true});
    target.bind();
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    target.ensure(8, 8, {.mipmaps = true});
    EXPECT_EQ(target.read()[0], 255) << "not remade, so still red";

    const GLuint color = target.colorTexture();
    target.dropDepth();
    target.ensure(8, 8, {.mipmaps = true});
    target.bind();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE))
        << "drawable again once its depth buffer was dropped";
    GLint depth = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    EXPECT_EQ(depth, GL_RENDERBUFFER) << "with a depth buffer again";
    EXPECT_EQ(target.colorTexture(), color) << "the colour image kept";
    EXPECT_EQ(target.read()[0], 255);

    target.dropDepth();
    target.ensure(16, 8, {.mipmaps = true});
    EXPECT_EQ(target.width(), 16) << "another size remakes the colour image";
    EXPECT_EQ(levelsOf(target), 5);
}

}  // namespace
}  // namespace stripes::test
