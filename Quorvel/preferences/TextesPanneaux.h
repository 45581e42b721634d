#pragma once

// The texts of the settings panels, apart from their widgets: the tag table
// that rewrites titles and explanations, the decimal slider's conversions, the
// cells of an editable list's stored elements and the validator that keeps a
// cell free of their separator. They read outside data (the settings trees,
// stored values, what the user types) and depend on nothing of the panels.

#include <QRegularExpressionValidator>
#include <QString>
#include <QStringList>

#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"

// The text of one cell of an editable list may hold anything but the
// separator that joins a row's cells in the stored value; fixup removes it.
class BrenmarValidateurSeparateur : public QRegularExpressionValidator {
    Q_OBJECT

public:
    explicit BrenmarValidateurSeparateur(QChar separateur, QObject *parent = nullptr);
    void fixup(QString &texte) const override;

private:
    QChar separateur;
};

namespace panneaux_reglages {

// The process-wide tag table of the panels' texts, filled on first use.
InterpreteurChaineSemantique::Table &ArbreBalisesPreferences();
// The text rewritten with the table; a text whose markup the interpreter
// refuses is given back unchanged.
UniChaine Reecris(UniChaine const &texte);

// The decimal slider: its position for a stored decimal text (-1 when the text
// is no finite number), the decimal text of a position, and the percentage its
// value label shows (empty where the scale is not positive).
int PositionCurseurDecimal(UniChaine const &texte);
UniChaine ValeurCurseurDecimal(int position);
QString EtiquetteCurseurDecimal(int position);
// The highest position whose scale (4000 - 125 x position) / 1000 is positive.
constexpr int kPositionMaxCurseurDecimal = 31;

// A stored list element cut into its cells at "|" (one cell with one column),
// and the element a row's cells make.
QStringList DecoupeElement(QString const &element, int nbColonnes);
QString JoinsCellules(QStringList const &cellules);

} // namespace panneaux_reglages
