#pragma once
// A control's finished picture, kept with what it was made from.
//
// A control paints the same picture again and again: the window asks it to
// repaint on every expose, every focus and hover change of a neighbour,
// every whole-window redraw. What a painter draws depends only on the
// window picture behind the control (the snapshot it starts from) and on
// the control's own state; the painter names that state in a PictureKey,
// the snapshot's pixels are hashed to it, and a paint with the same key
// copies the kept picture instead of drawing it again. Pixels are the same
// either way: a key that leaves out an input of the painter is a fault.
//
// The kept pictures are bounded (kPictureMemoBudget bytes, least recently
// used first out) and a control's go with it.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 64-bit hash of what a picture is made from.
class PictureKey {
public:
    PictureKey& Add(const void* data, std::size_t size);
    PictureKey& Add(std::int64_t value) { return Add(&value, sizeof value); }
    PictureKey& Add(const std::string& text) { return Add(static_cast<std::int64_t>(text.size())).Add(text.data(), text.size()); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The snapshot's first width x height pixels hashed into `key`; false when
// the DC holds no readable 32-bit DIB section of that size.
bool AddSnapshotPixels(PictureKey& key, HDC snapshot, std::int32_t width, std::int32_t height);

// Copies the picture kept for `control` at `area` under `key` into the
// snapshot DC's pixels; false (and nothing copied) when none is kept.
bool RecallPicture(HWND control, const RECT& area, std::uint64_t key, HDC snapshot);
// Keeps the snapshot's finished pixels for `control` at `area` under `key`:
// those that differ from `under`, the snapshot's pixels before the painter
// drew (SnapshotPixels), which a recall finds in its snapshot again.
void KeepPicture(HWND control, const RECT& area, std::uint64_t key, HDC snapshot,
                 const std::vector<std::uint32_t>& under);
// A copy of the snapshot's first width x height pixels; empty when the DC
// holds no readable 32-bit DIB section of that size.
std::vector<std::uint32_t> SnapshotPixels(HDC snapshot, std::int32_t width, std::int32_t height);
// Lets go of every picture kept for `control` (it is being destroyed).
void ForgetPictures(HWND control);
void ForgetAllPictures();
// Bytes held by kept pictures.
std::size_t KeptPictureBytes();

// Off turns keeping and recalling off (tests compare with it).
extern bool PictureMemoEnabled;
