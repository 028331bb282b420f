// Preloaded into fc-cache by fontinstallbench: fc-cache sleeps two seconds after
// writing a cache, so that later changes get newer times on file systems with coarse
// ones; the benchmark times the work alone.
extern "C" unsigned int sleep(unsigned int)
{
    return 0;
}
