// Draws the red-dragon-wild mahjong table's own art (it shares the Hua Shui table's tiles, its
// settlement, waiting and dialog pictures): the disabled operation buttons, the exit and menu
// buttons, the table's background and marks, the self-drawn effect and the effects' frame sheets,
// as flat PNG files under the given resources folder. Run by
// scripts/draw-art; the output is committed.

#include "scripts/art/ArtCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace art;

const char* const kNormalPressed[3] = {"normal", "pressed", nullptr};

void disabledRound(const std::string& name, const std::string& caption)
{
    picture(name, 110, 110, [&](cairo_t* cr) {
        cairo_arc(cr, 55, 55, 52, 0, 2 * M_PI);
        colour(cr, hex(0x5C6166));
        cairo_fill_preserve(cr);
        colour(cr, hex(0x9AA0A6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        outlined(cr, caption, 50, hex(0xB8BDC2), hex(0x3A3E42), 55, 56);
    });
}

void drawButtons()
{
    disabledRound("zzmj/sparrow/btn_peng_disabled.png", "碰");
    disabledRound("zzmj/sparrow/btn_gang_disabled.png", "杠");
    disabledRound("zzmj/sparrow/btn_hu_disabled.png", "胡");
    button("zzmj/button/exit_", "退出", hex(0xD0231F), 120, 50, 24, kNormalPressed);
    picture("zzmj/sparrow/menu_button_bg.png", 150, 120, [](cairo_t* cr) {
        panel(cr, 0, 0, 150, 120, 16, hex(0x0B2E20), hex(0x3E8F6A), 2);
    });
}

void drawTable()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 800);
    cairo_t* cr = cairo_create(surface);
    colour(cr, hex(0x0F4A38));
    cairo_paint(cr);
    cairo_destroy(cr);
    save(surface, "zzmj/bg/mj_bg.png");
    cairo_surface_destroy(surface);

    badge("zzmj/sparrow/banker_flag.png", "庄", 40, 40, hex(0xD0231F), 24);
    picture("zzmj/sparrow/qingyise_v.png", 40, 120, [](cairo_t* cr) { panel(cr, 0, 0, 40, 120, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/sparrow/qingyise_h.png", 120, 40, [](cairo_t* cr) { panel(cr, 0, 0, 120, 40, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/bg/notice.png", 900, 44, [](cairo_t* cr) { panel(cr, 0, 0, 900, 44, 20, hex(0x0B2E20), hex(0x3E8F6A), 2); });
    picture("zzmj/bg/toast_bg.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 14, hex(0x000000), hex(0x000000), 1); });
    digits("zzmj/fonts/score_num_small.png", 23, 38, kGold, 34);
}

// The self-drawn win's effect runs seven frames; the first is the Hua Shui table's, the others
// grow and fade it.
void drawSpecialFrames()
{
    for (int kind = 5; kind <= 6; ++kind) {
        for (int f = 1; f < 7; ++f) {
            const std::string name = "zzmj/sparrow/ani_special-" + std::to_string(kind) + "-" + std::to_string(f) + ".png";
            picture(name, 260, 140, [f](cairo_t* cr) {
                const double grow = 4.0 * f;
                panel(cr, 10 - grow / 2, 10 - grow / 2, 240 + grow, 120 + grow, 30, hex(0xD0231F), kGold, 4);
                outlined(cr, "自摸", 70 + f * 2, kGold, hex(0x7A1010), 130, 72);
            });
        }
    }
}

// A frame sheet of pictures already in the resources (the Hua Shui table's effect frames and the
// ones drawn above): the pictures side by side in "<base>.png", each a frame named by its file
// name in "<base>.plist".
void sheet(const std::string& base, const std::vector<std::string>& pictures)
{
    struct Frame {
        std::string name;
        cairo_surface_t* surface;
        int x, w, h;
    };
    std::vector<Frame> frames;
    int width = 0;
    int height = 0;
    for (const std::string& picture : pictures) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(resourcePath(picture).c_str());
        const int w = cairo_image_surface_get_width(surface);
        const int h = cairo_image_surface_get_height(surface);
        frames.push_back({picture.substr(picture.rfind('/') + 1), surface, width, w, h});
        width += w + 2;
        height = std::max(height, h);
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
    cairo_t* cr = cairo_create(out);
    std::string entries;
    for (const Frame& f : frames) {
        cairo_set_source_surface(cr, f.surface, f.x, 0);
        cairo_paint(cr);
        cairo_surface_destroy(f.surface);
        const std::string size = "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}";
        entries += "        <key>" + f.name + "</key>\n        <dict>\n";
        entries += "            <key>frame</key><string>{{" + std::to_string(f.x) + ",0}," + size + "}</string>\n";
        entries += "            <key>offset</key><string>{0,0}</string>\n";
        entries += "            <key>rotated</key><false/>\n";
        entries += "            <key>sourceSize</key><string>" + size + "</string>\n        </dict>\n";
    }
    cairo_destroy(cr);
    save(out, base + ".png");
    cairo_surface_destroy(out);
    const std::string image = base.substr(base.rfind('/') + 1) + ".png";
    std::ofstream plist(resourcePath(base + ".plist"), std::ios::binary);
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n"
          << entries << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
          << "        <key>format</key><integer>2</integer>\n"
          << "        <key>textureFileName</key><string>" << image << "</string>\n"
          << "        <key>size</key><string>{" << width << "," << height << "}</string>\n"
          << "    </dict>\n</dict>\n</plist>\n";
}

// The table's effects load their frames from sheets.
void drawEffectSheets()
{
    std::vector<std::string> blocks;
    for (const char* kind : {"chi", "peng", "gang", "ting", "hu", "back"}) {
        blocks.push_back(std::string("zzmj/sparrow/BlockOther_") + kind + ".png");
    }
    sheet("zzmj/sparrow/BlockOtherImage", blocks);
    for (int kind = 5; kind <= 6; ++kind) {
        std::vector<std::string> frames;
        for (int f = 0; f < 7; ++f) {
            frames.push_back("zzmj/sparrow/ani_special-" + std::to_string(kind) + "-" + std::to_string(f) + ".png");
        }
        sheet("zzmj/sparrow/ani_special-" + std::to_string(kind), frames);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return art::runArtTool(argc, argv, [] {
        drawButtons();
        drawTable();
        drawSpecialFrames();
        drawEffectSheets();
    });
}
