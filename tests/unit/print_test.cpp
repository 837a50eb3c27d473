// The printers: the exact text of mat3_print's lines, the vectors' and
// quaternions' one line, which reads back to the same floats, and the
// stream forms' text, the same as the standard-output forms'.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "linalg/linalg.h"
#include "support/test_support.h"

namespace {

TEST(Mat3Print, Table) {
  const struct {
    const char* what;
    Mat3 m;
    std::string text;
  } cases[] = {
      {"identity",
       {{1, 0, 0, 0, 1, 0, 0, 0, 1}},
       "|    1.000    0.000    0.000 |\n"
       "|    0.000    1.000    0.000 |\n"
       "|    0.000    0.000    1.000 |\n"},
      // Lines run across a row: storage 0, 3, 6 first.
      {"rows, not columns",
       {{1, 2, 3, 4, 5, 6, 7, 8, 9}},
       "|    1.000    4.000    7.000 |\n"
       "|    2.000    5.000    8.000 |\n"
       "|    3.000    6.000    9.000 |\n"},
      // A value wider than its field widens it; a minus sign stays inside.
      {"wide and negative values",
       {{10000, 0.0004f, -0.0f, -1.5f, 123.4567f, 0, 0, 0, -99999.5f}},
       "| 10000.000   -1.500    0.000 |\n"
       "|    0.000  123.457    0.000 |\n"
       "|   -0.000    0.000 -99999.500 |\n"},
      {"infinity and NaN",
       {{linalg_test::kInf, -linalg_test::kInf, linalg_test::kNaN, 0, 0, 0, 0, 0, 0}},
       "|      inf    0.000    0.000 |\n"
       "|     -inf    0.000    0.000 |\n"
       "|      nan    0.000    0.000 |\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linalg_test::CaptureStdout([&] { mat3_print(&c.m); }), c.text) << c.what;
  }
}

// The text an fprint form writes to a temporary file.
template <typename Write>
std::string WrittenTo(const Write& write) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return "(no temporary file)";
  write(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

TEST(VectorPrint, Table) {
  const Vec2 p = {1, -0.5f};
  const Vec3 v = {0.1f, -0.0f, 3e38f};
  const Vec4 w = {1, 2, 3, 4};
  const Quat q = {0, 0, 0.707106769f, 0.707106769f};
  EXPECT_EQ(linalg_test::CaptureStdout([&] { vec2_print(&p); }), "(1, -0.5)\n");
  EXPECT_EQ(linalg_test::CaptureStdout([&] { vec3_print(&v); }),
            "(0.100000001, -0, 3.00000001e+38)\n");
  EXPECT_EQ(linalg_test::CaptureStdout([&] { vec4_print(&w); }), "(1, 2, 3, 4)\n");
  EXPECT_EQ(linalg_test::CaptureStdout([&] { quat_print(&q); }),
            "(0, 0, 0.707106769, 0.707106769)\n");
  // The stream forms write the same text.
  const Mat3 m = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const Mat4 m4 = mat4_identity();
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { mat3_fprint(f, &m); }),
            linalg_test::CaptureStdout([&] { mat3_print(&m); }));
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { mat4_fprint(f, &m4); }),
            linalg_test::CaptureStdout([&] { mat4_print(&m4); }));
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { vec2_fprint(f, &p); }), "(1, -0.5)\n");
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { vec3_fprint(f, &v); }),
            "(0.100000001, -0, 3.00000001e+38)\n");
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { vec4_fprint(f, &w); }), "(1, 2, 3, 4)\n");
  EXPECT_EQ(WrittenTo([&](std::FILE* f) { quat_fprint(f, &q); }),
            "(0, 0, 0.707106769, 0.707106769)\n");
}

// Nine significant digits read back to the same float: the extremes of
// the format and values whose shortest text needs all nine.
TEST(VectorPrint, ReadsBackToTheSameFloats) {
  const float values[] = {0x1p-149f,     0x1p-126f,         0x1.fffffep127f, 1.0f / 3,
                          0x1.000002p0f, -0x1.9e3779b9p-7f, 16777217.0f,     0.1f};
  for (const float x : values) {
    const Vec3 v = {x, -x, x / 2};
    const std::string text = linalg_test::CaptureStdout([&] { vec3_print(&v); });
    const char* s = text.c_str() + 1;  // after "("
    char* end = nullptr;
    for (const float expected : {v.x, v.y, v.z}) {
      const float read = std::strtof(s, &end);
      EXPECT_TRUE(linalg_test::SameBits(read, expected)) << text;
      s = end + 2;  // past ", "
    }
  }
}

}  // namespace
