#pragma once

#include "color/vbcolor.h"
#include "vb/variant.h"

#include <QImage>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <cstdint>

namespace grid {

// Colours are VB longs, resolved by the shared colour module; the grid's own API names the type
// throughout, so it is brought in here once.
using vbcolor::VbColor;

// Cell settings of Cell(setting, ...), numbered as callers pass them.
enum CellSetting {
    cpText = 0,
    cpTextStyle = 1,
    cpAlignment = 2,
    cpPicture = 3,
    cpPictureAlignment = 4,
    cpChecked = 5,
    cpBackColor = 6,
    cpForeColor = 7,
    cpFloodPercent = 8,
    cpFloodColor = 9,
    cpFont = 10,
    cpFontName = 11,
    cpFontSize = 12,
    cpFontBold = 13,
    cpFontItalic = 14,
    cpFontUnderline = 15,
    cpFontStrikethru = 16,
    cpFontWidth = 17,
    cpValue = 18,
    cpTextDisplay = 19,
    cpData = 20,
    cpLeft = 21,
    cpTop = 22,
    cpWidth = 23,
    cpHeight = 24,
};

// Alignment codes of ColAlignment and Cell(2): column-major left/centre/right x top/centre/bottom.
enum Alignment {
    alignLeftTop = 0,
    alignLeftCenter = 1,
    alignLeftBottom = 2,
    alignCenterTop = 3,
    alignCenterCenter = 4,
    alignCenterBottom = 5,
    alignRightTop = 6,
    alignRightCenter = 7,
    alignRightBottom = 8,
    alignGeneral = 9, // text left, numbers right
};

// Check box states of Cell(5).
enum CheckState { checkNone = 0, checkChecked = 1, checkUnchecked = 2, checkGrayed = 3 };

// Aggregate functions.
enum AggregateFunction {
    aggSum = 2,
    aggPercent = 3,
    aggCount = 4,
    aggAverage = 5,
    aggMax = 6,
    aggMin = 7,
    aggStdDev = 8,
    aggVariance = 9,
};

// Sort settings of Sort and ColSort.
enum SortSetting {
    sortNone = 0,
    sortGenericAscending = 1,
    sortGenericDescending = 2,
    sortNumericAscending = 3,
    sortNumericDescending = 4,
    sortStringNoCaseAscending = 5,
    sortStringNoCaseDescending = 6,
    sortStringAscending = 7,
    sortStringDescending = 8,
    sortUseColSort = 10,
};

// Outline node relations of GetNodeRow.
enum NodeRelation {
    nodeRoot = 0,
    nodeParent = 1,
    nodeFirstChild = 2,
    nodeLastChild = 3,
    nodeFirstSibling = 4,
    nodeLastSibling = 5,
    nodePreviousSibling = 6,
    nodeNextSibling = 7,
};

// Merge modes of MergeCells.
enum MergeMode {
    mergeNever = 0,
    mergeFree = 1,
    mergeRestrictRows = 2,
    mergeRestrictColumns = 3,
    mergeRestrictAll = 4,
    mergeFixedOnly = 5,
    mergeSpill = 6,
};

// What few cells set: a picture, a font face or size of their own. Kept apart so that the other
// settings pack into a few words, which the engine compares to find a look it already keeps;
// shared between copies until one of them changes it.
struct CellFormatExtras : QSharedData {
    QImage picture;
    QString fontName;
    float fontSize = 0;          // 0 = the grid's font size
    int8_t pictureAlignment = 0; // 0 left centre

    bool isDefault() const
    {
        return picture.isNull() && fontName.isEmpty() && fontSize == 0 && pictureAlignment == 0;
    }
    friend bool operator==(const CellFormatExtras &a, const CellFormatExtras &b)
    {
        return a.picture == b.picture && a.fontName == b.fontName && a.fontSize == b.fontSize
            && a.pictureAlignment == b.pictureAlignment;
    }
};

// What one cell holds beyond its text: its look and its data. Only cells with something set
// have one; the engine keeps each look once and hands changes a copy to edit.
struct CellFormat {
    vb::Variant data;
    VbColor backColor = 0;       // 0 = unset, the grid's colour applies
    VbColor foreColor = 0;
    VbColor borderColor = 0;
    int8_t alignment = -1;       // -1 = the column's alignment
    int8_t checked = checkNone;
    int8_t bold = -1;            // -1 = as the grid's font, else 0/1
    int8_t italic = -1;
    int8_t underline = -1;
    int8_t strikeout = -1;
    int8_t border[4] = {0, 0, 0, 0}; // left, top, right, bottom widths in pixels

    const QImage &picture() const { return extras().picture; }
    void setPicture(const QImage &picture);
    int pictureAlignment() const { return extras().pictureAlignment; }
    void setPictureAlignment(int alignment);
    const QString &fontName() const { return extras().fontName; }
    void setFontName(const QString &name);
    float fontSize() const { return extras().fontSize; }
    void setFontSize(float size);
    // Whether a picture or a font of its own is set, so the cell holds the block for them.
    bool hasExtras() const { return m_extras; }

    bool hasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
    bool isDefault() const;
    friend bool operator==(const CellFormat &, const CellFormat &);
    // Whether two cells look the same, whatever data they hold.
    friend bool sameLook(const CellFormat &, const CellFormat &);

private:
    const CellFormatExtras &extras() const;
    // Changes the block through `change`, dropping it when left at its defaults.
    template <typename Change>
    void changeExtras(const Change &change);

    QSharedDataPointer<CellFormatExtras> m_extras; // null when all of it is at its defaults
};

} // namespace grid
