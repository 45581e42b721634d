#pragma once

// The installer variables and the parameter text that carries them from the
// immediate actions to the deferred ones: ten fields, each followed by ";":
// INS, MAJ, DES, SIL ("1" or "0"), INSDIR, TMPDIR (texts), SEQ, ProductVersion
// (text), PtAdm, EstReinstallAll. The three texts are written with ";" as
// "%3B" and "%" as "%25", so that a folder holding ";" cannot shift the
// fields after it; a text without "%" reads as it is written, so that a text
// of an older writer reads the same.

#include <QString>

namespace setupkit {

struct VariablesInstallateur {
    bool INS = false;
    bool MAJ = false;
    bool DES = false;
    bool SIL = true;
    bool SEQ = false;
    bool PtAdm = false;
    bool EstReinstallAll = false;
    QString INSDIR;
    QString TMPDIR;
    QString ProductVersion;
};

QString EcrisParametres(VariablesInstallateur const &v);
// Reads every field into v: a flag is true only for the exact text "1", a
// missing field gives false or an empty text, fields after the tenth are
// ignored. A text field whose "%" does not start "%25" or "%3B" (any case) is
// taken as written. Never throws.
void LisParametres(QString const &texte, VariablesInstallateur &v);

QString EchappeChamp(QString const &texte);
QString DecodeChamp(QString const &champ);

} // namespace setupkit
