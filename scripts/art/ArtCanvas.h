#pragma once
// The drawing primitives every art tool shares: pictures saved under the resources folder, flat
// rounded panels, polygons, text in our fonts (plain or outlined), and the buttons, badges and
// digit strips the tables use.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
constexpr Rgb darker(Rgb c, double f = 0.75) { return {c.r * f, c.g * f, c.b * f}; }

inline constexpr Rgb kWhite = hex(0xFFFFFF);
inline constexpr Rgb kRed = hex(0xD0231F);
inline constexpr Rgb kBlack = hex(0x1A1A1A);
inline constexpr Rgb kGold = hex(0xF6C343);
inline constexpr Rgb kGrey = hex(0x8A8F94);

inline constexpr const char* kLatin = "DejaVu Sans Bold";
inline constexpr const char* kChinese = "WenQuanYi Micro Hei";

// A tool's main: checks its one argument (the resources folder), sets it and draws.
int runArtTool(int argc, char** argv, const std::function<void()>& draw);
// The resources folder pictures are saved under.
void setRoot(const std::string& root);
// Where a file of the resources folder is written (its folders made).
std::string resourcePath(const std::string& name);
void save(cairo_surface_t* surface, const std::string& name);
// An opaque 24-bit surface written as a JPEG (the tables name their backgrounds so).
void saveJpeg(cairo_surface_t* surface, const std::string& name);
// One opaque picture saved as the JPEG a screen names: drawn like `picture`, then encoded.
void jpeg(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw);
// How much smaller than drawn `picture` saves what it draws (1, 1 by default): one drawing serves
// a table whose pictures are the same at another size.
void setScale(double sx, double sy);
// One picture: a transparent surface of w x h (times the scale), drawn by `draw`, saved under `name`.
void picture(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw);

void colour(cairo_t* cr, Rgb c, double a = 1);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed outline through the points, filled with the colour.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb fill);
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge, double line = 3);
// Text centred on (cx, cy), or with its top-left at (cx, cy) when `centred` is false.
void text(cairo_t* cr, const std::string& s, const char* font, double px, Rgb c, double cx, double cy, bool centred = true);
// Text with a dark outline, for captions on coloured buttons and on the table.
void outlined(cairo_t* cr, const std::string& s, double px, Rgb fill, Rgb edge, double cx, double cy);

// Buttons: normal, pressed (darker) and disabled (grey), with the caption; `states` names the
// suffix of each state's file (null: not drawn).
void button(const std::string& base, const std::string& caption, Rgb fill, int w, int h, double px,
            const char* const states[3]);
// A rounded badge with a caption; `pad` transparent pixels on its left keep a badge that the
// table puts against a seat's figure clear of it.
void badge(const std::string& name, const std::string& caption, int w, int h, Rgb fill, double px, Rgb ink = kWhite,
           int pad = 0);
// Digits 0-9 side by side, gw x gh each.
void digits(const std::string& name, int gw, int gh, Rgb ink, double px);

// ---- the tables' dialogs ----

inline constexpr Rgb kBoard = hex(0x23303C);
inline constexpr Rgb kBoardEdge = hex(0x9FC3E6);
inline constexpr Rgb kParchment = hex(0xF4E7C8);
inline constexpr Rgb kParchmentEdge = hex(0x9C6B2F);

// A dialog board: a dark panel with a lighter header band.
void board(const std::string& name, int w, int h, int header = 0, Rgb fill = kBoard, Rgb edge = kBoardEdge);
// A caption drawn as a picture (dialog titles, labels).
void caption(const std::string& name, const std::string& s, int w, int h, double px, Rgb ink, Rgb edge);
// Normal and pressed states of a button under the given two suffixes.
void button2(const std::string& base, const char* normal, const char* pressed, const std::string& label, Rgb fill,
             int w, int h, double px);
// An X from (from, from) to (to, to) in the current colour.
void cross(cairo_t* cr, double from, double to, double width);
// A round red close button in two states.
void closeButton(const std::string& base, const char* normal, const char* pressed);
// A round face of one of six colours and three mouths, for emoticons and expressions.
void face(cairo_t* cr, double cx, double cy, double r, int mood);
// A chat panel's pictures in `folder`: the three tabs in both states, the phrase list, its item,
// the emoticon board, the send button, the eighteen emoticons (plain and pressed) and the
// eighteen expression strips of 100 x 100 frames.
void chatPictures(const std::string& folder);
// The eighteen expression strips alone, for a table that has no chat panel of its own there.
void expressionStrips(const std::string& folder);
// A replay bar's back and its slower, pause, faster and exit buttons in `folder`.
void replayBarPictures(const std::string& folder);

} // namespace art
