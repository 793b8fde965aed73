/*
 * Draws flat pictures with cairo and Pango and writes them as PNG or JPEG files below one root
 * folder. `picture` and `jpeg` create a surface, pass its context to a drawing callback, then save
 * and free it; buttons, badges, boards and digit strips are built on `picture`, and their looks on
 * `panel`, `text` and `outlined`. The root and the scale are shared state: the root must be set
 * before the first save, and `picture` reads the scale at the moment it is called. Callbacks run
 * before the call returns, so they may capture locals by reference.
 */
#include "scripts/art/ArtCanvas.h"

#include "engine/platform/Image.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace art {

namespace {
std::string g_root;
// Applied by `picture` alone; `jpeg`, `save` and `saveJpeg` keep the size they are given.
double g_scaleX = 1;
double g_scaleY = 1;
}

void setRoot(const std::string& root) { g_root = root; }

std::string resourcePath(const std::string& name)
{
    // `name` has to be relative: joining an absolute path with `/` would drop the root.
    const std::filesystem::path path = std::filesystem::path(g_root) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

int runArtTool(int argc, char** argv, const std::function<void()>& draw)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    setRoot(argv[1]);
    draw();
    return 0;
}

void save(cairo_surface_t* surface, const std::string& name)
{
    cairo_surface_write_to_png(surface, resourcePath(name).c_str());
}

void saveJpeg(cairo_surface_t* surface, const std::string& name)
{
    // Cairo may still hold drawing back; the flush completes it before the pixels are read
    // straight from memory.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are found through the stride, which may be larger than w * 4, while the output
            // is packed. The bytes 10, 20, 30 here become 30, 20, 10, 255 there.
            const unsigned char* px = data + y * stride + x * 4; // B G R x
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            out[0] = px[2];
            out[1] = px[1];
            out[2] = px[0];
            out[3] = 255;
        }
    }
    const std::filesystem::path path = std::filesystem::path(g_root) / name;
    std::filesystem::create_directories(path.parent_path());
    engine::writeJpeg(path.string(), w, h, rgba.data(), 80);
}

void jpeg(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw)
{
    // This format has no transparency, so whatever `draw` leaves unpainted comes out black.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    saveJpeg(surface, name);
    cairo_surface_destroy(surface);
}

void setScale(double sx, double sy)
{
    g_scaleX = sx;
    g_scaleY = sy;
}

void picture(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw)
{
    // Rounded to whole pixels: 170 x 72 at a scale of 0.62 is saved as 105 x 45. The callback
    // still draws in unscaled coordinates, because the context is scaled below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * g_scaleX)),
                                                          static_cast<int>(std::lround(h * g_scaleY)));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, g_scaleX, g_scaleY);
    draw(cr);
    cairo_destroy(cr);
    save(surface, name);
    cairo_surface_destroy(surface);
}

void colour(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // arcs run clockwise from the top right corner and cairo adds the straight sides between them.
    // The path is left for the caller to fill or stroke; `r` should not exceed half the shorter
    // side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb fill)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    colour(cr, fill);
    cairo_fill(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge, double line)
{
    // A stroke lies half on each side of its path, so the path is moved in by half the line: a
    // 136-wide panel with a line of 2 runs from 1 to 135 and its edge stays inside the picture.
    roundRect(cr, x + line / 2, y + line / 2, w - line, h - line, r);
    colour(cr, fill);
    cairo_fill_preserve(cr);
    colour(cr, edge);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void text(cairo_t* cr, const std::string& s, const char* font, double px, Rgb c, double cx, double cy, bool centred)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    // An absolute size makes `px` count in the drawing's own units, whatever resolution Pango
    // assumes for points.
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double x = cx;
    double y = cy;
    if (centred) {
        // Centres the visible ink, not the line box, so that glyphs with uneven margins still sit
        // in the middle. Ink starting at 2 and 20 wide, centred on 50, gives x = 50 - 2 - 10 = 38,
        // and the ink covers 40 to 60.
        x = cx - ink.x - ink.width / 2.0;
        y = cy - ink.y - ink.height / 2.0;
    } else {
        x = cx - ink.x;
        y = cy - ink.y;
    }
    colour(cr, c);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

void outlined(cairo_t* cr, const std::string& s, double px, Rgb fill, Rgb edge, double cx, double cy)
{
    // Eight copies in the edge colour, two units off in each direction, make the outline; the fill
    // goes on last, over their middle.
    for (int dx = -2; dx <= 2; dx += 2) {
        for (int dy = -2; dy <= 2; dy += 2) {
            if (dx != 0 || dy != 0) {
                text(cr, s, kChinese, px, edge, cx + dx, cy + dy);
            }
        }
    }
    text(cr, s, kChinese, px, fill, cx, cy);
}

void button(const std::string& base, const std::string& caption, Rgb fill, int w, int h, double px,
            const char* const states[3])
{
    // Indexed like `states`: normal, pressed, disabled.
    const Rgb fills[] = {fill, darker(fill), hex(0x9EA3A8)};
    for (int i = 0; i < 3; ++i) {
        if (states[i] == nullptr) {
            continue;
        }
        picture(base + states[i] + ".png", w, h, [&](cairo_t* cr) {
            panel(cr, 0, 0, w, h, h / 3.0, fills[i], darker(fills[i], 0.55), 3);
            // A lighter upper half: the flat look of a raised key.
            roundRect(cr, 6, 5, w - 12, h / 2.0 - 4, h / 5.0);
            // The shine is weaker on the disabled key, and its caption below is light grey in
            // place of white.
            colour(cr, kWhite, i == 2 ? 0.10 : 0.18);
            cairo_fill(cr);
            outlined(cr, caption, px, i == 2 ? hex(0xE8E8E8) : kWhite, darker(fills[i], 0.45), w / 2.0, h / 2.0 + 1);
        });
    }
}

void badge(const std::string& name, const std::string& caption, int w, int h, Rgb fill, double px, Rgb ink,
           int pad)
{
    // The picture grows by `pad` and the badge keeps its width: 110 with a pad of 30 gives a
    // 140-wide file, the caption centred on 30 + 55 = 85.
    picture(name, w + pad, h, [&](cairo_t* cr) {
        panel(cr, pad, 0, w, h, std::min(w, h) / 2.5, fill, darker(fill, 0.55), 3);
        outlined(cr, caption, px, ink, darker(fill, 0.4), pad + w / 2.0, h / 2.0 + 1);
    });
}

void digits(const std::string& name, int gw, int gh, Rgb ink, double px)
{
    // The tables cut the strip by its glyph size, whatever the scale of the other pictures.
    const double sx = g_scaleX;
    const double sy = g_scaleY;
    // Set aside for this strip and put back below, so a cell of 20 x 31 makes a file of 200 x 31
    // under any scale.
    setScale(1, 1);
    picture(name, gw * 10, gh, [&](cairo_t* cr) {
        for (int d = 0; d < 10; ++d) {
            text(cr, std::to_string(d), kLatin, px, ink, gw * d + gw / 2.0, gh / 2.0);
        }
    });
    setScale(sx, sy);
}

// ---- the tables' dialogs ----

// A dialog board: a dark panel with a lighter header band.
void board(const std::string& name, int w, int h, int header, Rgb fill, Rgb edge)
{
    picture(name, w, h, [=](cairo_t* cr) {
        panel(cr, 0, 0, w, h, 24, fill, edge, 4);
        if (header > 0) {
            roundRect(cr, 10, 10, w - 20, header, 16);
            colour(cr, kWhite, 0.10);
            cairo_fill(cr);
        }
    });
}

// A caption drawn as a picture (dialog titles, labels).
void caption(const std::string& name, const std::string& s, int w, int h, double px, Rgb ink, Rgb edge)
{
    picture(name, w, h, [&](cairo_t* cr) { outlined(cr, s, px, ink, edge, w / 2.0, h / 2.0); });
}

// Normal and pressed states of a button under the given two suffixes.
void button2(const std::string& base, const char* normal, const char* pressed, const std::string& label, Rgb fill,
             int w, int h, double px)
{
    const char* const states[3] = {normal, pressed, nullptr};
    button(base, label, fill, w, h, px, states);
}

// An X from (from, from) to (to, to) in the current colour.
void cross(cairo_t* cr, double from, double to, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from, from);
    cairo_line_to(cr, to, to);
    cairo_move_to(cr, to, from);
    cairo_line_to(cr, from, to);
    cairo_stroke(cr);
}

void closeButton(const std::string& base, const char* normal, const char* pressed)
{
    for (int i = 0; i < 2; ++i) {
        picture(base + (i == 0 ? normal : pressed) + ".png", 64, 64, [i](cairo_t* cr) {
            cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
            colour(cr, i == 0 ? hex(0xC8453A) : hex(0x8E2F27));
            cairo_fill_preserve(cr);
            colour(cr, kWhite);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cross(cr, 20, 44, 6);
        });
    }
}

void face(cairo_t* cr, double cx, double cy, double r, int mood)
{
    // `mood` must not be negative. The colour goes by mood % 6 and the mouth by mood % 3 (smile,
    // frown, open), so there are six different faces: moods 0, 6 and 12 look the same.
    static const unsigned colours[] = {0xF6C343, 0xF08A24, 0xE05B5B, 0x6FB7E9, 0x8BCB5A, 0xC08BE0};
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    colour(cr, hex(colours[mood % 6]));
    cairo_fill_preserve(cr);
    colour(cr, darker(hex(colours[mood % 6]), 0.55));
    cairo_set_line_width(cr, r / 14);
    cairo_stroke(cr);
    colour(cr, kBlack);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.35, cy - r * 0.2, r * 0.1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, r / 10);
    if (mood % 3 == 0) {
        cairo_arc(cr, cx, cy + r * 0.05, r * 0.45, 0.15 * M_PI, 0.85 * M_PI);
    } else if (mood % 3 == 1) {
        cairo_arc_negative(cr, cx, cy + r * 0.65, r * 0.4, -0.2 * M_PI, -0.8 * M_PI);
    } else {
        cairo_arc(cr, cx, cy + r * 0.4, r * 0.18, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

void chatPictures(const std::string& folder)
{
    const std::pair<const char*, const char*> tabs[] = {{"biaoqing", "表情"}, {"chat", "短语"}, {"chat_word", "文字"}};
    for (const auto& [file, label] : tabs) {
        for (int on = 0; on < 2; ++on) {
            picture(folder + file + (on ? "_n" : "_d") + ".png", 200, 60, [on, label = label](cairo_t* cr) {
                // Taller than the 60-pixel picture, so the bottom edge is cut off and the tab runs
                // into what lies below it.
                panel(cr, 0, 0, 200, 70, 18, on ? hex(0xE9762B) : hex(0x3A4D60), on ? kGold : kBoardEdge, 3);
                outlined(cr, label, 28, kWhite, hex(0x1A1A1A), 100, 32);
            });
        }
    }
    picture(folder + "chat_bg.png", 620, 340, [](cairo_t* cr) { panel(cr, 0, 0, 620, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture(folder + "biaoqing_bg.png", 650, 340, [](cairo_t* cr) { panel(cr, 0, 0, 650, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture(folder + "chat_item.png", 600, 48, [](cairo_t* cr) { panel(cr, 0, 0, 600, 48, 12, kParchment, kParchmentEdge, 2); });
    button2(folder + "btn_send_chat_", "normal", "pressed", "发送", hex(0x3FA34D), 170, 64, 28);
    // Files count from 1 but moods from 0, so emoticon 1 shows the same face as expression strip
    // 0.
    for (int n = 1; n <= 18; ++n) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            picture(folder + "biaoqing/" + std::to_string(n) + (pressed ? "a" : "") + ".png", 90, 90, [n, pressed](cairo_t* cr) {
                if (pressed) {
                    panel(cr, 0, 0, 90, 90, 16, hex(0x3A4D60), kGold, 3);
                }
                face(cr, 45, 45, 36, n - 1);
            });
        }
    }
    expressionStrips(folder + "anim/");
}

void expressionStrips(const std::string& folder)
{
    // Strips of 100 x 100 frames; the face bobs and grows from frame to frame.
    const int frames[] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
    for (int i = 0; i < 18; ++i) {
        picture(folder + std::to_string(i) + ".png", 100 * frames[i], 100, [i, &frames](cairo_t* cr) {
            for (int f = 0; f < frames[i]; ++f) {
                // Height and size repeat with different periods: frames 0, 1 and 2 have centres at
                // 46, 54 and 46 and radii of 34, 40 and 46, and the sequence starts over after six
                // frames.
                face(cr, 100 * f + 50, 50 + (f % 2 == 0 ? -4 : 4), 34 + 6 * (f % 3), i);
            }
        });
    }
}

void replayBarPictures(const std::string& folder)
{
    // The bar's width and the buttons' keep the four buttons of the replay bar apart.
    picture(folder + "btn_replay_normal_back.png", 640, 96, [](cairo_t* cr) { panel(cr, 0, 0, 640, 96, 30, kBoard, kBoardEdge, 3); });
    const std::pair<const char*, const char*> buttons[] = {
        {"manshu", "慢速"}, {"pause", "暂停"}, {"kuaishu", "快速"}, {"exit", "退出"}};
    for (const auto& [file, label] : buttons) {
        button2(folder + "btn_replay_" + file + "_", "normal", "pressed", label,
                std::string(file) == "exit" ? hex(0xC8453A) : hex(0x2F80C8), 90, 64, 24);
    }
}

} // namespace art
