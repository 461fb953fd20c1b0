#pragma once
// What an encoder made of the picture, checked before it replaces a file.
#include <string_view>

// True when the bytes are a whole uncompressed Windows bitmap of width x
// height pixels: its header names that size, the file size it states is the
// size of the bytes, and the rows it promises are all there. An encoder that
// ran short of memory can hand back a header of an empty image and call it
// done; that is never to replace a good file.
bool bitmapHoldsPicture(std::string_view bytes, int width, int height);
