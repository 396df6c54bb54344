// Linked with one layer's whole archive and those of the layers below it:
// the program links only when no layer needs a layer above it.
int main() {
    return 0;
}
