#pragma once

namespace brinemark::assets {

// Registers the embedded pictures under ":/brinemark/pictures/". Call before the first read;
// calling it again does nothing. The static library's resources are linked in only through
// this call.
void RegisterEmbeddedPictures();

}  // namespace brinemark::assets
