#pragma once

// The key text the database file is encrypted with unless the DatabaseKey setting names
// another. Every database written with this key opens on every installation.
inline const char* const kDefaultDatabaseKey = "AmberQuillOrchardSet";
