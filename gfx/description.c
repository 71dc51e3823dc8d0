/* The module description of the picture library. Nothing reads it; it sits
   in the library's read-only data so that the file describes itself. The
   library has no code: no entry point, nothing runs when it is loaded. */
static const char moduleDescription[] __attribute__((used)) = "KVEGFX Windows Dynamic Link Library";
