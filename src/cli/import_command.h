#pragma once

class TCliCall;

// "linkhoard-cli import SOURCE IN DB": adds a browser's bookmarks to a database, under a new
// top-level category, and prints the counts of what was added.
int RunImport(TCliCall& call);
