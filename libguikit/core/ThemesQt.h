#pragma once

// The process-wide table of the interface's named theme values: colours written
// "rgba(R,G,B,A)", one font family and two lengths. Style sheets name them as
// "@" and the variable's name ("color: @couleurTexteLien;") and go through
// AppliquerVariable before Qt sees them; painting code reads a colour with
// DonneCouleur. Other parts add or replace variables with AjouterVariable.
//
// GUI thread only; the lazy creation of the instance is not guarded.

#include <map>

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringView>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT ThemesQt {
public:
    // Names are compared code unit by code unit, case-sensitively; the table is
    // also searched with views, so that substitution copies no name.
    struct OrdreNoms {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a.compare(b, Qt::CaseSensitive) < 0; }
    };
    using Variables = std::map<QString, QString, OrdreNoms>;

    // A value that names other variables is expanded that many levels deep at
    // most: a value that refers to itself, or a cycle of variables, ends with
    // the reference left as written.
    static constexpr int kProfondeurMax = 8;
    // A reference whose value would make the output longer than this many
    // times the text, plus kTailleSortieSupplement units, is left as written: a
    // handful of branching variables cannot make an output without bound.
    static constexpr int kTailleSortieFacteur = 16;
    static constexpr int kTailleSortieSupplement = 1 << 20;

    // The 66 defaults, then the four system colours (see DonneCouleursSysteme).
    ThemesQt();
    ThemesQt(ThemesQt const &autre);
    // Takes the table over, leaving the source with an empty one.
    ThemesQt(ThemesQt &&autre) noexcept;
    ThemesQt &operator=(ThemesQt const &autre);
    ThemesQt &operator=(ThemesQt &&autre) noexcept;
    ~ThemesQt();

    // The single table, built with the defaults on the first call.
    static ThemesQt *Instance();
    // Deletes it; the next Instance builds a fresh one.
    static void DetruisToi();

    // Sets a variable, adding it or replacing its value; the value is kept as given.
    void AjouterVariable(QString const &nom, QString const &valeur);
    // Sets a variable to "rgba(R,G,B,A)" of the colour (components 0 to 255).
    void AjouterVariable(QString const &nom, QColor const &couleur);

    // The text with every reference to a variable replaced by its value (values
    // that name variables are expanded in turn). A name runs from the "@" to the
    // first white space, ";", ",", ")", "[", "]", "{" or "}", or to the end; a
    // reference whose name is not a variable stays as written.
    QString AppliquerVariable(QString const &texte) const;

    // The colour of a variable whose value (trimmed, then substituted) reads
    // "rgba(R,G,B,A)" with four decimal integers, each taken modulo 256;
    // an invalid QColor for any other name or value.
    QColor DonneCouleur(QString const &nom) const;

    // The value of a variable, or null when there is none.
    QString const *DonneValeur(QStringView nom) const;
    Variables const &DonneVariables() const { return variables; }

    // The system colours the table takes when built: the active window text,
    // highlighted text and highlight of the palette, and the accent colour.
    struct CouleursSysteme {
        QColor texte;
        QColor texteSelectionne;
        QColor selection;
        QColor accent;
    };
    // From the application's palette, or a default QPalette before any
    // application exists.
    static CouleursSysteme DonneCouleursSysteme();
    // The accent colour of a palette: this Qt has no accent role, and the
    // desktop's accent is the highlight.
    static QColor DonneCouleurAccent(QPalette const &palette);

private:
    void Developpe(QStringView texte, int profondeur, qsizetype limite, QString &sortie) const;

    QString prefixe;
    Variables variables;

    static ThemesQt *instanceUnique;
};
