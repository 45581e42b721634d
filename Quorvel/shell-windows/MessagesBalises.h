#pragma once

// The program's windows show their marked-up messages (the modules summary,
// catalogue translations) through a semantic-markup interpreter. A message the
// interpreter refuses, or one too long to rewrite in bounded time, never closes
// or breaks a window: it shows as plain text (its tags removed, its reserved
// entities decoded), and its first 200 characters are logged once under the
// category "quorvel.fenetres".

#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"

namespace MessagesBalises {

// Beyond this many UTF-16 units a message is shown as plain text: every rewrite
// edits the text in place, so a long message full of tags would take the
// square of its length.
inline constexpr int kLongueurMaxInterpretee = 64 * 1024;

// source rewritten by interpreteur, or its plain text when that fails.
UniChaine Interprete(InterpreteurChaineSemantique const &interpreteur, UniChaine const &source);
// source with its tags removed and its reserved entities decoded.
UniChaine TexteBrut(UniChaine const &source);

} // namespace MessagesBalises
