// Keeps the assets library non-empty until its pictures are embedded.
namespace brinemark::assets {
int AssetsAnchor() {
    return 0;
}
}  // namespace brinemark::assets
