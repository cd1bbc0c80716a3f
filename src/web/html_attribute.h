#pragma once

#include <QString>

// Attribute look-up in a tag's text, as loose as the pages it meets: the name is found
// anywhere (even inside another attribute's value), case-insensitively.

// The text from the name up to and including the first blank outside double quotes, or up
// to the tag's last character. Empty when the name does not occur.
QString GetAttribute(const QString& tag, const QString& name);

// What follows the first "=" of the attribute text; when that holds a double quote, only
// the text between it and the next one (or the end). Single quotes and a trailing blank of
// an unquoted value are kept.
QString GetAttributeValue(const QString& tag, const QString& name);
