#pragma once

// Why a PDF file could or could not be opened; the viewer words its hint from it.
enum class PdfOpenStatus {
    Opened,     // loaded, at least one page
    NotFound,   // no such regular file
    Encrypted,  // needs a password
    Damaged,    // cannot be parsed: cut, empty, not a PDF
    NoPages,    // parsed, but holds no page
};
