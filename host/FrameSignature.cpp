#include "FrameSignature.h"

#include "engine/platform/Canvas.h"
#include "engine/platform/Renderer.h"

#include <cstring>
#include <string>

namespace host {

namespace {

class SignatureCanvas final : public engine::Canvas {
public:
    std::uint64_t value() const { return m_hash; }

    void setTransform(const engine::AffineTransform& world, float opacity) override
    {
        m_world = world;
        m_opacity = opacity;
    }
    void fillRect(const engine::Rect& rect, const engine::Color4B& color) override
    {
        call(1);
        add(rect);
        add(color);
    }
    bool drawImageFile(const std::string& fullPath, const engine::Rect& source, const engine::Rect& dest,
                       const engine::Color3B& tint) override
    {
        call(2);
        add(fullPath);
        add(source);
        add(dest);
        add(tint);
        // Drawn or not, the call is the same from frame to frame.
        return true;
    }
    void drawImage(const engine::Image& image, const engine::Rect& source, const engine::Rect& dest,
                   const engine::Color3B& tint) override
    {
        call(3);
        const void* pixels = image.rgba().data();
        add(pixels);
        add(image.width());
        add(image.height());
        add(source);
        add(dest);
        add(tint);
    }
    void drawPlaceholder(const engine::Rect& dest, const std::string& label) override
    {
        call(4);
        add(dest);
        add(label);
    }
    void drawText(const std::string& utf8, const engine::TextStyle& style, const engine::Rect& box) override
    {
        call(5);
        add(utf8);
        add(style.fontName);
        add(style.fontSize);
        add(style.color);
        add(static_cast<int>(style.hAlign));
        add(static_cast<int>(style.vAlign));
        add(box);
    }
    void pushClip(const engine::Rect& rect) override
    {
        call(6);
        add(rect);
    }
    void popClip() override { call(7); }

private:
    // FNV-1a over the bytes.
    void bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            m_hash = (m_hash ^ p[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void add(const T& value)
    {
        bytes(&value, sizeof value);
    }
    void add(const std::string& text)
    {
        add(text.size());
        bytes(text.data(), text.size());
    }
    void add(const engine::Rect& rect)
    {
        add(rect.origin.x);
        add(rect.origin.y);
        add(rect.size.width);
        add(rect.size.height);
    }
    void add(const engine::Color4B& c)
    {
        const unsigned char v[4] = {c.r, c.g, c.b, c.a};
        bytes(v, sizeof v);
    }
    void add(const engine::Color3B& c)
    {
        const unsigned char v[3] = {c.r, c.g, c.b};
        bytes(v, sizeof v);
    }
    // Each call carries the transform and opacity it is drawn with.
    void call(int kind)
    {
        add(kind);
        const float m[7] = {m_world.a, m_world.b, m_world.c, m_world.d, m_world.tx, m_world.ty, m_opacity};
        bytes(m, sizeof m);
    }

    std::uint64_t m_hash = 14695981039346656037ull;
    engine::AffineTransform m_world;
    float m_opacity = 1;
};

} // namespace

std::uint64_t frameSignature(engine::Node* scene)
{
    SignatureCanvas canvas;
    engine::paintNodeTree(scene, canvas);
    return canvas.value();
}

} // namespace host
