// The graphics driver keeps memory in its own globals. Once it is unloaded, the leak checker would blame that on us.
extern "C" int dlclose(void*) {
    return 0;
}
