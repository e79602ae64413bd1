// Does nothing: its run time is the cost of starting and ending a process,
// the part of the protocol's limit that no round trip explains.
int main() { return 0; }
