#pragma once

#include <QString>

// The key under which two addresses count as the same page ("similar" duplicates).
//
// For http and https: scheme and host in lower case (an international host in its ASCII
// form, so both spellings meet), the default port dropped, a leading "www." dropped, an
// empty path taken as "/", one trailing "/" ignored, the fragment dropped, and the
// tracking parameters utm_*, fbclid, gclid, mc_cid and mc_eid dropped from the query (the
// others kept in their order). Userinfo, the path's letter case and its percent-encoding
// stay as they are: a change there may name another page or another login.
//
// Any other address (javascript:, file:, mailto:, a bare path, one that does not parse)
// keys as its trimmed text, marked so that it never meets the key of a web address.
QString SimilarAddressKey(const QString& address);
