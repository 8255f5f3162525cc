/*
 * Declares the GDI+ brush wrappers built on GdipObject. Brush holds the generic native brush
 * pointer, and each subclass adds a typed pointer to the same native object. OnNativeHandleSet
 * records a handle and then calls the OnDerivedHandleSet hook, which each subclass overrides to
 * refresh its typed pointer, so the two views never point at different objects. Only Brush
 * releases the native object, from its destructor or DeleteBrush. Subclasses pass handles on only
 * through the shared MoveFrom; declaring the move operations removes their implicit copies.
 */
#pragma once
// Brushes: solid, linear-gradient and path-gradient fills.

#include "gdiplus/gdip_object.h"

// The constructor is protected, so a Brush exists only as the base part of a solid,
// linear-gradient or path-gradient brush.
class Brush : public GdipObject {
public:
    // The release sits in the base destructor, so every subclass frees its handle without a
    // destructor of its own.
    ~Brush() override { DeleteBrush(); }

    bool DeleteBrush();
    bool CloneBrush(Brush& target);
    int GetBrushType();

protected:
    Brush() = default;
    void OnNativeHandleSet(void* handle) override;
    // The default does nothing. It runs after brushHandle is stored, so an override may rely on
    // the base pointer already being current.
    virtual void OnDerivedHandleSet(void* handle);
    // Hands another brush's handle to this one, releasing what this one held.
    void MoveFrom(Brush& other) noexcept;

private:
    // The generic view of the native brush, the same object that a subclass's typed pointer refers
    // to.
    Gdiplus::GpBrush* brushHandle = nullptr;
};

class SolidBrush : public Brush {
public:
    SolidBrush() = default;
    // MoveFrom runs in the constructor body, once the SolidBrush part exists, so virtual hooks
    // reached during the move go to SolidBrush's override.
    SolidBrush(SolidBrush&& other) noexcept { MoveFrom(other); }
    // The old handle is released before the other's is adopted. Self-assignment is caught inside
    // MoveFrom.
    SolidBrush& operator=(SolidBrush&& other) noexcept {
        MoveFrom(other);
        return *this;
    }

    // ARGB packs alpha in the high byte, as 0xAARRGGBB; 0xFF0000FF, for example, is opaque blue.
    bool CreateSolidFill(Gdiplus::ARGB colour);
    bool SetSolidFillColor(Gdiplus::ARGB colour);
    Gdiplus::ARGB GetSolidFillColor();

protected:
    void OnDerivedHandleSet(void* handle) override;

private:
    // The typed view used by the solid-fill calls. It is refreshed by OnDerivedHandleSet whenever
    // the base handle changes.
    Gdiplus::GpSolidFill* solidFillHandle = nullptr;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush() = default;
    LinearGradientBrush(LinearGradientBrush&& other) noexcept { MoveFrom(other); }
    LinearGradientBrush& operator=(LinearGradientBrush&& other) noexcept {
        MoveFrom(other);
        return *this;
    }

    // Every gradient is created with wrap mode 0 (tile).
    bool CreateLineBrush(const PointRecord& start, const PointRecord& end, Gdiplus::ARGB startColour,
                         Gdiplus::ARGB endColour);
    bool CreateLineBrushI(const PointRecordI& start, const PointRecordI& end, Gdiplus::ARGB startColour,
                          Gdiplus::ARGB endColour);
    bool CreateLineBrushFromRect(const RectRecord& rect, Gdiplus::ARGB startColour, Gdiplus::ARGB endColour,
                                 std::optional<int> mode = {});
    bool CreateLineBrushFromRectI(const RectRecordI& rect, Gdiplus::ARGB startColour, Gdiplus::ARGB endColour,
                                  std::optional<int> mode = {});
    // GDI+ measures the angle in degrees, clockwise from the rectangle's horizontal edge.
    bool CreateLineBrushFromRectWithAngle(const RectRecord& rect, Gdiplus::ARGB startColour, Gdiplus::ARGB endColour,
                                          float angle, std::optional<bool> scalable = {});
    bool CreateLineBrushFromRectWithAngleI(const RectRecordI& rect, Gdiplus::ARGB startColour,
                                           Gdiplus::ARGB endColour, float angle, std::optional<bool> scalable = {});
    bool GetLineColors(Gdiplus::ARGB& startColour, Gdiplus::ARGB& endColour);
    bool SetLineColors(Gdiplus::ARGB startColour, Gdiplus::ARGB endColour);
    RectRecord GetLineRect();
    RectRecordI GetLineRectI();
    bool SetLineGammaCorrection(bool useGamma);
    bool GetLineGammaCorrection();
    // Factors and positions are read in pairs, with positions from 0 at the start to 1 at the end.
    // Factors {0, 1, 0} at {0, 0.5, 1}, for example, put the full end colour in the middle.
    bool SetLineBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    int GetLineBlendCount();
    int GetLineBlend(std::vector<float>& factors, std::vector<float>& positions);
    // Each colour is fixed at its matching position, in place of the two-colour start-to-end
    // blend.
    bool SetLinePresetBlend(const std::vector<Gdiplus::ARGB>& colours, const std::vector<float>& positions);
    int GetLinePresetBlendCount();
    int GetLinePresetBlend(std::vector<Gdiplus::ARGB>& colours, std::vector<float>& positions);
    // Focus, from 0 to 1, is where the end colour peaks, and scale, from 0 to 1, is how strongly.
    // The sigma form falls off in a bell shape, while SetLineLinearBlend falls off in straight
    // lines.
    bool SetLineSigmaBlend(float focus, float scale);
    bool SetLineLinearBlend(float focus, float scale);
    int GetLineWrapMode();
    bool SetLineWrapMode(int wrapMode);
    bool GetLineTransform(const GdipObject& matrix);
    bool SetLineTransform(const GdipObject& matrix);
    bool ResetLineTransform();
    bool MultiplyLineTransform(const GdipObject& matrix, std::optional<int> order = {});
    bool TranslateLineTransform(float dx, float dy, std::optional<int> order = {});
    bool ScaleLineTransform(float sx, float sy, std::optional<int> order = {});
    bool ScaleLineTransformAt(float sx, float sy, const PointRecord& centre, std::optional<int> order = {});
    bool RotateLineTransform(float angle, std::optional<int> order = {});
    bool RotateLineTransformAt(float angle, const PointRecord& centre, std::optional<int> order = {});

protected:
    void OnDerivedHandleSet(void* handle) override;

private:
    // The typed view used by the linear-gradient calls.
    Gdiplus::GpLineGradient* lineGradientHandle = nullptr;
};

class PathGradientBrush : public Brush {
public:
    PathGradientBrush() = default;
    PathGradientBrush(PathGradientBrush&& other) noexcept { MoveFrom(other); }
    PathGradientBrush& operator=(PathGradientBrush&& other) noexcept {
        MoveFrom(other);
        return *this;
    }

    // The points outline the region. The centre colour fades toward the surround colours along
    // this boundary.
    bool CreatePathGradient(const std::vector<PointRecord>& points, std::optional<int> wrapMode = {});
    bool CreatePathGradientI(const std::vector<PointRecordI>& points, std::optional<int> wrapMode = {});
    bool CreatePathGradientFromPath(const GraphicsPath& path);
    Gdiplus::ARGB GetPathGradientCenterColor();
    bool SetPathGradientCenterColor(Gdiplus::ARGB colour);
    int GetPathGradientPointCount();
    int GetPathGradientSurroundColorCount();
    bool GetPathGradientSurroundColorsWithCount(std::vector<Gdiplus::ARGB>& colours, int& count);
    // GDI+ writes the number of colours it used back into `count`; without a
    // count the whole array is offered.
    bool SetPathGradientSurroundColorsWithCount(const std::vector<Gdiplus::ARGB>& colours);
    bool SetPathGradientSurroundColorsWithCount(const std::vector<Gdiplus::ARGB>& colours,
                                                std::optional<int>& count);
    bool GetPathGradientPath(const GraphicsPath& path);
    bool SetPathGradientPath(const GraphicsPath& path);
    PointRecord GetPathGradientCenterPoint();
    PointRecordI GetPathGradientCenterPointI();
    bool SetPathGradientCenterPoint(const PointRecord& centre);
    bool SetPathGradientCenterPoint2(const PointRecord& centre);
    bool GetPathGradientRect(RectRecord& rect);
    bool GetPathGradientRectI(RectRecordI& rect);
    bool SetPathGradientGammaCorrection(bool useGamma);
    bool GetPathGradientGammaCorrection();
    int GetPathGradientBlendCount();
    bool SetPathGradientBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    int GetPathGradientBlend(std::vector<float>& factors, std::vector<float>& positions);
    int GetPathGradientPresetBlendCount();
    bool SetPathGradientPresetBlend(const std::vector<Gdiplus::ARGB>& colours, const std::vector<float>& positions);
    int GetPathGradientPresetBlend(std::vector<Gdiplus::ARGB>& colours, std::vector<float>& positions);
    bool SetPathGradientSigmaBlend(float focus, float scale);
    bool SetPathGradientLinearBlend(float focus, float scale);
    bool GetPathGradientFocusScales(float& xScale, float& yScale);
    // These scale the inner area where the centre colour stays solid. With 0.5 and 0.5, a
    // half-size copy of the outline is filled with the centre colour.
    bool SetPathGradientFocusScales(float xScale, float yScale);
    int GetPathGradientWrapMode();
    bool SetPathGradientWrapMode(int wrapMode);
    bool GetPathGradientTransform(const GdipObject& matrix);
    bool SetPathGradientTransform(const GdipObject& matrix);
    bool ResetPathGradientTransform();
    bool MultiplyPathGradientTransform(const GdipObject& matrix, std::optional<int> order = {});
    bool TranslatePathGradientTransform(float dx, float dy, std::optional<int> order = {});
    bool ScalePathGradientTransform(float sx, float sy, std::optional<int> order = {});
    bool ScalePathGradientTransformAt(float sx, float sy, const PointRecord& centre, std::optional<int> order = {});
    bool RotatePathGradientTransform(float angle, std::optional<int> order = {});
    bool RotatePathGradientTransformAt(float angle, const PointRecord& centre, std::optional<int> order = {});

protected:
    void OnDerivedHandleSet(void* handle) override;

private:
    // The typed view used by the path-gradient calls.
    Gdiplus::GpPathGradient* pathGradientHandle = nullptr;
};

#include "gdiplus/brushes_inline.h"
