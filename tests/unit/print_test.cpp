// mat3_print: the exact text of its lines.
#include <gtest/gtest.h>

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

}  // namespace
