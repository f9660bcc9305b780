#pragma once

// Keeps a masked key field's text out of what screen readers are told. The
// field's interfaces already give nothing away, but the toolkit's editing
// code announces every typed, pasted or deleted piece of text verbatim, and
// the accessibility bridge passes it on (over AT-SPI as "text-changed:insert
// 's'"), so that any program listening could log the key word. This filter
// sits in front of the bridge and turns that text into asterisks, one per
// character, as the field shows it.

namespace panes {

// Puts the filter in front of whatever handles accessibility updates now;
// installing it again changes nothing.
void installMaskedTextAnnouncements();

} // namespace panes
