/* Preloaded into the client by the program test (tests/app): libraries that
 * the client unloads on its way out (the X11 client libraries and the GL
 * driver, which SDL opens and closes at run time) stay mapped, so that the
 * leak checker at exit still sees the memory their globals hold instead of
 * reporting it as lost. Nothing else changes. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
