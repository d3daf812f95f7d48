// Draws the game's icon: an ink pistol stroked by a finger on a sheet of paper, with a drop of ink
// and two shots flying off. The same shapes are written as SVG and rasterised, anti-aliased, to a
// square PNG, so the two icons always agree.
// Usage: ink_draw_icon OUT.svg OUT.png SIZE
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Point {
  float x, y;
};

struct Colour {
  uint8_t r, g, b;
  std::string Hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
  }
};

// One shape on the 256-unit canvas: a rounded rectangle, a round-capped stroke along points, a
// disc or a filled polygon.
struct Shape {
  enum Kind { RoundedRect, Stroke, Disc, Polygon } kind;
  Colour colour;
  std::vector<Point> points;  // RoundedRect: min and max corners; Disc: the centre
  float size = 0.0f;          // RoundedRect: corner radius; Stroke: width; Disc: radius
};

const Colour kPaper{244, 236, 218};
const Colour kInk{28, 36, 78};
const Colour kShot{235, 120, 40};

std::vector<Shape> Icon() {
  return {
      {Shape::RoundedRect, kPaper, {{8, 8}, {248, 248}}, 44},
      // The pistol as one hand-drawn outline: barrel, muzzle, under the barrel, grip, back.
      {Shape::Stroke, kInk, {{40, 86}, {200, 78}, {204, 116}, {112, 122}, {98, 198}, {50, 196}, {66, 124}, {40, 120}, {40, 86}}, 18},
      {Shape::Stroke, kInk, {{112, 134}, {118, 152}, {146, 150}, {150, 124}}, 12},  // the trigger guard
      {Shape::Disc, kInk, {{188, 206}}, 22},                             // a drop of ink
      {Shape::Polygon, kInk, {{169, 196}, {188, 160}, {207, 196}}, 0},
      {Shape::Disc, kShot, {{222, 72}}, 9},
      {Shape::Disc, kShot, {{226, 110}}, 6},
  };
}

float SegmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool Inside(const Shape& s, Point p) {
  switch (s.kind) {
    case Shape::RoundedRect: {
      const Point lo = s.points[0], hi = s.points[1];
      const float qx = std::max({lo.x + s.size - p.x, p.x - (hi.x - s.size), 0.0f});
      const float qy = std::max({lo.y + s.size - p.y, p.y - (hi.y - s.size), 0.0f});
      return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && std::hypot(qx, qy) <= s.size;
    }
    case Shape::Stroke:
      for (size_t i = 0; i + 1 < s.points.size(); ++i)
        if (SegmentDistance(p, s.points[i], s.points[i + 1]) <= s.size * 0.5f) return true;
      return false;
    case Shape::Disc:
      return std::hypot(p.x - s.points[0].x, p.y - s.points[0].y) <= s.size;
    case Shape::Polygon: {
      bool in = false;
      for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Point a = s.points[i], b = s.points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    }
  }
  return false;
}

std::string Svg(const std::vector<Shape>& shapes) {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  auto list = [](const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) text += (text.empty() ? "" : " ") + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    return text;
  };
  for (const Shape& s : shapes) {
    const std::string colour = s.colour.Hex();
    switch (s.kind) {
      case Shape::RoundedRect:
        out += "  <rect x=\"" + std::to_string(int(s.points[0].x)) + "\" y=\"" + std::to_string(int(s.points[0].y)) +
               "\" width=\"" + std::to_string(int(s.points[1].x - s.points[0].x)) + "\" height=\"" +
               std::to_string(int(s.points[1].y - s.points[0].y)) + "\" rx=\"" + std::to_string(int(s.size)) +
               "\" fill=\"" + colour + "\"/>\n";
        break;
      case Shape::Stroke:
        out += "  <polyline points=\"" + list(s.points) + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
               std::to_string(int(s.size)) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        break;
      case Shape::Disc:
        out += "  <circle cx=\"" + std::to_string(int(s.points[0].x)) + "\" cy=\"" + std::to_string(int(s.points[0].y)) +
               "\" r=\"" + std::to_string(int(s.size)) + "\" fill=\"" + colour + "\"/>\n";
        break;
      case Shape::Polygon:
        out += "  <polygon points=\"" + list(s.points) + "\" fill=\"" + colour + "\"/>\n";
        break;
    }
  }
  return out + "</svg>\n";
}

// Each pixel averages 4 x 4 samples; every sample takes the colour of the topmost shape over it.
std::vector<uint8_t> Raster(const std::vector<Shape>& shapes, int size) {
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  const float scale = 256.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) * scale,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) * scale};
          for (auto s = shapes.rbegin(); s != shapes.rend(); ++s)
            if (Inside(*s, p)) {
              sum[0] += s->colour.r;
              sum[1] += s->colour.g;
              sum[2] += s->colour.b;
              sum[3] += 255;
              break;
            }
        }
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Colours are averaged over the covered samples only, so the edges do not darken.
      const float covered = sum[3] / 255.0f;
      for (int c = 0; c < 3; ++c) pixel[c] = covered > 0 ? static_cast<uint8_t>(std::lround(sum[c] / covered)) : 0;
      pixel[3] = static_cast<uint8_t>(std::lround(sum[3] / (kSamples * kSamples)));
    }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: ink_draw_icon OUT.svg OUT.png SIZE\n";
    return 2;
  }
  const int size = std::atoi(argv[3]);
  if (size < 16 || size > 4096) {
    std::cerr << "ink_draw_icon: SIZE must be 16 to 4096 pixels (got " << argv[3] << ")\n";
    return 2;
  }
  const std::vector<Shape> shapes = Icon();
  std::ofstream svg(argv[1]);
  svg << Svg(shapes);
  if (!svg) {
    std::cerr << "ink_draw_icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  const std::vector<uint8_t> rgba = Raster(shapes, size);
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::cerr << "ink_draw_icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
