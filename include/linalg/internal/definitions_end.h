/*
 * The end of a region of inline definitions that definitions_begin.h
 * started (hence no include guard).
 */
#ifdef __cplusplus
} /* extern "C" */
#endif

#pragma GCC diagnostic pop

LINALG_IEEE_SEMANTICS_END
