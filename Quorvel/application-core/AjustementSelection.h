#pragma once

// Turns a document's selection into the text that a dictionary or a guide looks
// up: a bare caret becomes the word at or before it, a wide selection is cut to
// its first line and 100 characters. The routines work on a UTF-16 buffer of
// the text around the selection; a selection is [debut, fin) in character
// indexes, changed in place. French elision is known: a caret in the second
// word of « l’homme » gives « homme », while « aujourd’hui » stays whole.
//
// Every routine reads only inside [0, longueur): positions outside the text,
// reversed selections and empty buffers are answered without a read.

// For a caret (debut == fin): selects the word at or before it, skipping the
// cell-end marks (U+0007) in front of it. True when the result is not empty.
bool AjusteCurseurAuMot(char16_t const *texte, int longueur, int &debut, int &fin);

// For a non-empty selection: keeps its first line, at most 100 characters (cut
// after the last character that is not part of a word, never inside a
// surrogate pair), without transparent characters at its ends. True when the
// selection changed. A selection outside the text is left as it is (false).
bool RestreintSelectionPourOutils(char16_t const *texte, int longueur, int &debut, int &fin);

// A character that is neither punctuation nor blank, nor alphanumeric, nor a
// return, nor a hyphen, nor an apostrophe (a currency sign, a symbol): it is
// selected on its own. Control characters and zero-width marks are not
// special. False outside the text.
bool EstCaractereSpecial(char16_t const *texte, int longueur, int index);

// Adjusts a word selection across an apostrophe: « aujourd » grows to
// « aujourd’hui », « l » only takes its apostrophe, « homme » of « l’homme »
// stays « homme ». Nothing happens for a reversed or outside selection.
void EtendSurElision(char16_t const *texte, int longueur, int &debut, int &fin);

// Trims the ends of a selection: with ponctuation, punctuation, blanks and
// hyphens; without, transparent characters (and the given bounds come back
// when nothing is left).
void RogneExtremites(char16_t const *texte, int longueur, int &debut, int &fin, bool ponctuation);
