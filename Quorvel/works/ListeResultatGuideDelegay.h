#pragma once

// The painting of the language guides' search results. A row's Qt::UserRole
// holds one of four kinds of value, told apart by the variant's type: a header
// (InfoEntete: the number of results of a language), a link to the other
// language's articles (LienLangueSeconde; its shortcut text in Qt::UserRole + 1),
// a search-menu item (the recent searches), or a found guide article
// (std::shared_ptr<RechercheGuidesPropositions::Resultat>). Anything else, or a
// null pointer, paints nothing and has no size.
//
// While a screen reader listens, painting writes the row's spoken text into the
// model (Qt::AccessibleTextRole).
//
// GUI thread only.

#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

class ContextePerso;
class QAbstractItemView;

// A header: the number of results of a language (1 French, 2 English).
struct InfoEntete {
    int nombre = 0;
    int langue = 0;
};

// The link to the articles of the other language (1 French, 2 English).
struct LienLangueSeconde {
    int nombre = 0;
    int langue = 0;
};

Q_DECLARE_METATYPE(InfoEntete)
Q_DECLARE_METATYPE(LienLangueSeconde)
Q_DECLARE_METATYPE(std::shared_ptr<RechercheGuidesPropositions::Resultat>)

namespace CouleursResultatsGuides {
inline constexpr QRgb kGris = 0xFF808080;         // header text, a link without articles
inline constexpr QRgb kLigneEntete = 0xFFE0E0E0;  // the header's line
inline constexpr QRgb kLien = 0xFF187EBC;         // a link with articles, its shortcut
inline constexpr QRgb kTitreSurligne = 0xFF980A1A; // a highlighted article title
} // namespace CouleursResultatsGuides

class ListeResultatGuideDelegay : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The role of a link's shortcut text.
    static constexpr int kRoleRaccourci = Qt::UserRole + 1;

    ListeResultatGuideDelegay(QAbstractItemView *vue, ContextePerso *contexte);
    ~ListeResultatGuideDelegay() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    // "Résultats (3)", by the language when both languages are in use; in the
    // application's language unless another is given.
    static QString LibelleEntete(InfoEntete const &entete, bool multilingue,
                                 std::optional<DLocale> locale = std::nullopt);
    // "Aucun article anglais", "Aussi un article anglais...", "Aussi 3 articles anglais...".
    static QString LibelleLien(LienLangueSeconde const &lien, std::optional<DLocale> locale = std::nullopt);
    // The title (rich text, its own tags kept) with every occurrence of the form
    // wrapped in the highlighting span: the first found without regard to case,
    // the later ones with regard to it. The form is escaped like the title.
    static QString TitreSurligne(QString const &titre, QString const &forme);

private:
    QPointer<QAbstractItemView> vue;
    ContextePerso *contexte;
    // The two line heights of the rows, for the font and the font modulator
    // they were measured with (the popup asks them of every row at each
    // keystroke).
    struct Hauteurs {
        QFont police;
        double modulateur = 0;
        int grande = 0;
        int petite = 0;
    };
    mutable std::optional<Hauteurs> hauteurs;
};

// Registers the row types once for the process.
void EnregistreTypesResultatsGuides();
