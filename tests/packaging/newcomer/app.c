/* A newcomer's first program: one header of each family it uses, and a
 * check that the library it runs with is the one its header describes. */
#include <stdio.h>

#include "linalg/linalg_angles.h"
#include "linalg/linalg_mat4.h"
#include "linalg/linalg_quat.h"

int main(void) {
  const Vec3 z = {0, 0, 1}, x = {1, 0, 0};
  const Quat quarter = quat_from_axis_angle(&z, linalg_atan2f(1, 0));
  const Mat4 turn = mat4_from_quat(&quarter);
  const Vec3 turned = mat4_transform_point(&turn, &x);
  printf("linalg %d, header %d: x turned = (%.9g, %.9g, %.9g)\n", linalg_version(), LINALG_VERSION,
         (double)turned.x, (double)turned.y, (double)turned.z);
  return linalg_version() == LINALG_VERSION ? 0 : 1;
}
