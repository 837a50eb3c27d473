/*
 * A path's table of entry points (paths.h's BatchPath, in its order), from
 * the functions that its unit's kernel texts (or kernels_by_element.h)
 * define: each path unit includes this text last, inside its instruction
 * set's namespace, after its kPathName (hence no include guard).
 */
constexpr linalg_batch::BatchPath kPath = {
    kPathName,          Mat3MulVec3Array,    Mat3MulArray,
    Mat3DetArray,       Vec3CrossArray,      Vec3DotArray,
    Vec3NormalizeArray, Vec3AddScaledArray,  Vec3AddArray,
    Vec3ScaleArray,     Mat3MulVec3Each,     Vec2AddScaledArray,
    Vec2DotArray,       Mat2MulVec2Array,    PlaneSignedDistanceArray,
    RayAabbArray,       Mat4MulVec4Array,    Mat4TransformPointArray,
    Mat4MulArray,       QuatRotateVec3Array, SinfArray,
    CosfArray,          SincosfArray,        Atan2fArray};
