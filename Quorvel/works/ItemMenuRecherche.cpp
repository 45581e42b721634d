/*
 * Builds, measures and paints the rows of a search menu. Each row class keeps its own text and
 * answers DonneTaille and Dessine, while the base class holds the indents and the shared text
 * helpers. Painting works in row coordinates: the painter's origin must already be at the row's
 * top left corner, since only the width and height of option.rect are used. Rows that may be cut
 * note it while painting, and their tooltip depends on that, so it reflects the latest Dessine.
 * Rows can travel inside a QVariant as shared pointers, through the type registered by the base
 * constructor.
 */
#include "Quorvel/works/ItemMenuRecherche.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/EchappementsPourcent.h"
#include "Quorvel/works/LignesBalisees.h"
#include "libcorekit/settings/RoutinesHTML.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/TexteRiche.h"

namespace {

// The preferences' display font of the words.
constexpr int kPoliceMots = 1;

QColor CouleurTexte(QStyleOptionViewItem const &option)
{
    return option.palette.color(QPalette::Text);
}

// The font at the option font's pixel size.
QFont MemeTaillePixels(QFont police, QFont const &modele)
{
    // The floor of 1 keeps setPixelSize from being given zero or less, which Qt rejects.
    police.setPixelSize(
        std::max(1, RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(modele, false)));
    return police;
}

QFont PoliceDesMots(QFont const &policeOption)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    // The preferences decide the face of the words and the view decides their size. Without a
    // preferences object the view's own font is used, still passed through the pixel sizing.
    QFont const base = prefs ? prefs->DonnePolice(kPoliceMots) : policeOption;
    return MemeTaillePixels(base, policeOption);
}

QString SansBalises(QString const &texte)
{
    // The empty list names the tags to keep, so none survive. Widths are measured on this plain
    // text because tags take no room on screen.
    return LignesBalisees::GardeBalises(texte, {});
}

} // namespace

// --- Base ----------------------------------------------------------------------

ItemMenuRecherche::ItemMenuRecherche(int typeItem) : QWidget(nullptr), type(typeItem)
{
    // Done by each constructor, so the type is registered before any row can be put in a QVariant;
    // repeated calls cost next to nothing.
    EnregistreTypeItemMenuRecherche();
}

ItemMenuRecherche::~ItemMenuRecherche() = default;

QString ItemMenuRecherche::DonneTexteHtml() const
{
    return QString();
}

void ItemMenuRecherche::MetsMarges(int titre, int item, int droite)
{
    // Title rows start at the first indent and the other text rows at the second. Both affect
    // painting, so they must be set before Dessine.
    retraitTitre = titre;
    retraitItem = item;
    margeDroite = droite;
}

void ItemMenuRecherche::DessineTexteSurLigne(QPainter &painter, QStyleOptionViewItem const &option, int x,
                                             QString const &texte)
{
    painter.setFont(option.font);
    // drawText takes a baseline, not a top: with an ascent of 12 and a descent of 4, the baseline
    // lies 16 pixels below the top of the row.
    painter.drawText(x, QFontMetrics(option.font).height(), texte);
}

QSize ItemMenuRecherche::TailleTexte(QStyleOptionViewItem const &option, QString const &texte, int ajoutHauteur)
{
    QFontMetrics const mesures(option.font);
    QRect const bornes = mesures.boundingRect(texte);
    // An empty text has an empty bounding box, so the font's height stands in and the row does not
    // collapse. With a height of 16 and 6 added, the row is 22 high. The width is that of the text
    // alone, without indents or margins.
    int const hauteur = texte.isEmpty() ? mesures.height() : bornes.height();
    return QSize(bornes.width(), hauteur + ajoutHauteur);
}

// --- Title and separator -----------------------------------------------------------

ItemMenuRechercheTitre::ItemMenuRechercheTitre(UniChaine texteTitre)
    : ItemMenuRecherche(kTypeTitre), texte(std::move(texteTitre))
{
}

ItemMenuRechercheTitre::~ItemMenuRechercheTitre() = default;

void ItemMenuRechercheTitre::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    painter.setPen(QColor::fromRgb(CouleursItemMenuRecherche::kGris));
    DessineTexteSurLigne(painter, option, DonneRetraitTitre(), texte);
}

QSize ItemMenuRechercheTitre::DonneTaille(QStyleOptionViewItem const &option) const
{
    return TailleTexte(option, texte, 4);
}

ItemMenuRechercheLigne::ItemMenuRechercheLigne() : ItemMenuRecherche(kTypeLigne) {}

ItemMenuRechercheLigne::~ItemMenuRechercheLigne() = default;

void ItemMenuRechercheLigne::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    // The rule is one pixel high at row 3 of the 7 that DonneTaille asks for, which leaves 3 clear
    // on either side. The two figures must change together.
    painter.fillRect(QRect(0, 3, option.rect.width(), 1), QColor::fromRgb(CouleursItemMenuRecherche::kSeparateur));
}

QSize ItemMenuRechercheLigne::DonneTaille(QStyleOptionViewItem const &) const
{
    // The width of 1 keeps the separator from widening the menu; painting stretches it to the
    // width the row is given.
    return QSize(1, 7);
}

// --- Actions -------------------------------------------------------------------

ItemMenuRechercheAction::ItemMenuRechercheAction(UniChaine texteAction, int codeAction, bool estActif)
    : ItemMenuRecherche(kTypeAction), texte(std::move(texteAction)), code(codeAction), actif(estActif)
{
}

ItemMenuRechercheAction::~ItemMenuRechercheAction() = default;

void ItemMenuRechercheAction::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    // An inactive action shares the grey of the titles. This changes the look only; its size stays
    // the same.
    painter.setPen(actif ? CouleurTexte(option) : QColor::fromRgb(CouleursItemMenuRecherche::kGris));
    DessineTexteSurLigne(painter, option, DonneRetraitItem(), texte);
}

QSize ItemMenuRechercheAction::DonneTaille(QStyleOptionViewItem const &option) const
{
    return TailleTexte(option, texte, 6);
}

namespace {

UniChaine LibelleTousLesResultats()
{
    QString libelle = TraduisPourApplication("Tous les résultats");
    // The label ends with a space whether or not the translation already has one, and an existing
    // space is not doubled.
    if (!libelle.endsWith(u' '))
        libelle += u' ';
    return UniChaine(libelle);
}

UniChaine SansEchappementsPourcent(UniChaine const &texte)
{
    // Escapes are decoded as UTF-8 bytes and converted to text afterwards, because one letter may
    // span several: "%C3%A9" must become two bytes before they can be read as "é".
    std::string const utf8 = texte.DonneUTF8().get();
    return UniChaine(QString::fromStdString(DecodeEchappementsPourcent(utf8)));
}

} // namespace

ItemMenuRechercheMotProche::ItemMenuRechercheMotProche(UniChaine const &tape)
    : ItemMenuRechercheAction(LibelleTousLesResultats(), kCodeTousLesResultats, true),
      texteTape(SansEchappementsPourcent(tape))
{
}

ItemMenuRechercheMotProche::~ItemMenuRechercheMotProche() = default;

// --- Language switch -------------------------------------------------------------

ItemMenuRechercheBasculeLangue::ItemMenuRechercheBasculeLangue(UniChaine libelleLigne, UniChaine motCherche,
                                                               InterfaceRovavo::OptionProposition optionsLigne,
                                                               int valeurLigne)
    : ItemMenuRecherche(kTypeBasculeLangue), libelle(std::move(libelleLigne)), mot(std::move(motCherche)),
      options(std::move(optionsLigne)), valeur(valeurLigne)
{
}

ItemMenuRechercheBasculeLangue::~ItemMenuRechercheBasculeLangue() = default;

void ItemMenuRechercheBasculeLangue::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    // Highlighting changes the colour and not the font, so the size from DonneTaille holds in both
    // states.
    painter.setPen(EstMisEnValeur() ? QColor::fromRgb(CouleursItemMenuRecherche::kAccent) : CouleurTexte(option));
    DessineTexteSurLigne(painter, option, DonneRetraitItem(), libelle);
}

QSize ItemMenuRechercheBasculeLangue::DonneTaille(QStyleOptionViewItem const &option) const
{
    return TailleTexte(option, libelle, 6);
}

// --- History -----------------------------------------------------------------------

ItemMenuRechercheHistorique::ItemMenuRechercheHistorique(RequeteBibliotheque requeteLigne, int indexLigne,
                                                         ContextePerso *contextePerso)
    : ItemMenuRecherche(kTypeHistorique), requete(std::move(requeteLigne)), index(indexLigne),
      contexte(contextePerso)
{
    // Reads the members because the constructor's argument has been moved from. The label is fixed
    // here, once; without a context it is reduced to the request's headword.
    libelle = contexte ? requete.DonneTexteAffichableComplet(*contexte) : requete.DonneVedette();
}

ItemMenuRechercheHistorique::~ItemMenuRechercheHistorique() = default;

void ItemMenuRechercheHistorique::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    // In a row 300 wide with an indent of 20 and a right margin of 10, the text may take 270. A
    // row narrower than the two together gives 0 rather than a negative width.
    int const largeur = std::max(0, option.rect.width() - DonneMargeDroite() - DonneRetraitItem());
    QString const complet = libelle;
    QString const elideTexte = QFontMetrics(option.font).elidedText(complet, Qt::ElideRight, largeur);
    // Eliding returns the text unchanged when it fits, so a difference means it was cut.
    // DonneInfobulle relies on this to offer the full label only when it is not visible.
    elide = elideTexte != complet;
    painter.setPen(CouleurTexte(option));
    DessineTexteSurLigne(painter, option, DonneRetraitItem(), elideTexte);
}

QSize ItemMenuRechercheHistorique::DonneTaille(QStyleOptionViewItem const &option) const
{
    // A fixed sample is measured in place of the label, so a long request does not widen the menu;
    // Dessine shortens it to the width available.
    return TailleTexte(option, QStringLiteral("AAA"), 6);
}

QString ItemMenuRechercheHistorique::DonneInfobulle() const
{
    return elide ? QString(libelle) : QString();
}

// --- Texts -----------------------------------------------------------------------

ItemMenuRechercheChaine::ItemMenuRechercheChaine(UniChaine texteLigne)
    : ItemMenuRecherche(kTypeChaine), texte(std::move(texteLigne))
{
}

ItemMenuRechercheChaine::~ItemMenuRechercheChaine() = default;

void ItemMenuRechercheChaine::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    // This row keeps a fixed 6 pixels clear on the right and does not use the right margin set by
    // MetsMarges.
    int const largeur = std::max(0, option.rect.width() - DonneRetraitItem() - 6);
    painter.setPen(CouleurTexte(option));
    DessineTexteSurLigne(painter, option, DonneRetraitItem(),
                         QFontMetrics(option.font).elidedText(texte, Qt::ElideRight, largeur));
}

QSize ItemMenuRechercheChaine::DonneTaille(QStyleOptionViewItem const &option) const
{
    // The sample gives a size that does not depend on the text, which Dessine cuts to fit.
    return TailleTexte(option, QStringLiteral("AAA"), 6);
}

ItemMenuRechercheChaineTextuelle::ItemMenuRechercheChaineTextuelle(UniChaine texteLigne, UniChaine seconde)
    : ItemMenuRecherche(kTypeChaineTextuelle), texte(std::move(texteLigne)), secondeLigne(std::move(seconde))
{
}

ItemMenuRechercheChaineTextuelle::~ItemMenuRechercheChaineTextuelle() = default;

void ItemMenuRechercheChaineTextuelle::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    int const retrait = DonneRetraitItem();
    // The shift by the indent is confined to the first line. The second is drawn after the restore
    // and receives the indent as an argument, so leaving the shift in place would count it twice.
    painter.save();
    painter.setPen(CouleurTexte(option));
    painter.translate(retrait, 0);
    RoutinesGeneralesQt::DessineTexteRiche(
        painter, QRect(0, 0, std::max(0, option.rect.width() - retrait), option.rect.height()), option.font,
        UniChaine(LignesBalisees::GardeBalises(texte, LignesBalisees::BalisesDeStyle())));
    painter.restore();
    if (!secondeLigne.EstVide()) {
        // The position passed is half the descent plus the ascent, 14 for a descent of 4 and an
        // ascent of 12. ItemMenuRechercheProposition passes its note the same figure.
        QFontMetrics const mesures(option.font);
        LignesBalisees::DessineLigneBalisee(secondeLigne, painter, option.font, option,
                                            mesures.descent() / 2 + mesures.ascent(), retrait, DonneMargeDroite());
    }
}

QSize ItemMenuRechercheChaineTextuelle::DonneTaille(QStyleOptionViewItem const &option) const
{
    return tailleMemorisee.Donne(option, DonneRetraitItem(), DonneMargeDroite(), [&] {
        // No height is added at this stage, because the 3 pixels must come once, after the
        // doubling. A text height of 16 gives 19 for one line and 35 for two.
        QSize taille = TailleTexte(option, SansBalises(texte), 0);
        int const hauteur = taille.height();
        taille.setHeight((secondeLigne.EstVide() ? hauteur : 2 * hauteur) + 3);
        return taille;
    });
}

// --- Criterion launchers -------------------------------------------------------------

ItemMenuRechercheLanceCritere::ItemMenuRechercheLanceCritere(UniChaine libelleLigne,
                                                             std::shared_ptr<CritereRechercheAvancee> critereLigne)
    : ItemMenuRechercheLanceCritere(kTypeLanceCritere, std::move(libelleLigne), std::move(critereLigne))
{
}

// Takes the kind as an argument so that the styled row can report its own while sharing the label
// and the criterion; the shorter constructor delegates here.
ItemMenuRechercheLanceCritere::ItemMenuRechercheLanceCritere(int typeLigne, UniChaine libelleLigne,
                                                             std::shared_ptr<CritereRechercheAvancee> critereLigne)
    : ItemMenuRecherche(typeLigne), libelle(std::move(libelleLigne)), critere(std::move(critereLigne))
{
}

ItemMenuRechercheLanceCritere::~ItemMenuRechercheLanceCritere() = default;

bool ItemMenuRechercheLanceCritere::DessineLibelle(QPainter &painter, QStyleOptionViewItem const &option,
                                                   int *largeurDessinee) const
{
    int const largeur = std::max(0, option.rect.width() - DonneMargeDroite() - DonneRetraitItem());
    // The capital is put on a copy, so the stored label stays as it was given.
    UniChaine majuscule = libelle;
    majuscule.MajusculisePremiereLettre();
    QString const complet = majuscule;
    QFontMetrics const mesures(option.font);
    QString const elideTexte = mesures.elidedText(complet, Qt::ElideRight, largeur);
    painter.setPen(CouleurTexte(option));
    DessineTexteSurLigne(painter, option, DonneRetraitItem(), elideTexte);
    if (largeurDessinee)
        *largeurDessinee = mesures.horizontalAdvance(elideTexte);
    // Tells the caller that the label was cut. The width passed back is that of the text really
    // drawn, ellipsis included, so that more text can follow it.
    return elideTexte != complet;
}

void ItemMenuRechercheLanceCritere::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    DessineLibelle(painter, option, nullptr);
}

QSize ItemMenuRechercheLanceCritere::DonneTaille(QStyleOptionViewItem const &option) const
{
    return TailleTexte(option, libelle, 6);
}

ItemMenuRechercheLanceCritereStylise::ItemMenuRechercheLanceCritereStylise(
    UniChaine libelleLigne, UniChaine texteLigne, std::shared_ptr<CritereRechercheAvancee> critereLigne)
    : ItemMenuRechercheLanceCritere(kTypeLanceCritereStylise, std::move(libelleLigne), std::move(critereLigne)),
      texte(std::move(texteLigne))
{
    // The text is drawn straight after the label, and this space is what separates them. The
    // member is read because the argument has been moved from.
    if (!QString(texte).startsWith(u' '))
        texte = UniChaine(QStringLiteral(" ") + QString(texte));
}

ItemMenuRechercheLanceCritereStylise::~ItemMenuRechercheLanceCritereStylise() = default;

void ItemMenuRechercheLanceCritereStylise::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    int largeurLibelle = 0;
    // A label that was cut has already used the whole width, so the styled text is left out.
    if (DessineLibelle(painter, option, &largeurLibelle))
        return;
    QFont const police = PoliceDesMots(option.font);
    QFontMetrics const mesures(police);
    // What remains after the label: a row of 300 with a margin of 10, an indent of 20 and a label
    // of 120 leaves 150, to which the text is then elided.
    int const reste =
        std::max(0, option.rect.width() - DonneMargeDroite() - DonneRetraitItem() - largeurLibelle);
    painter.setFont(police);
    painter.drawText(DonneRetraitItem() + largeurLibelle, mesures.height(),
                     mesures.elidedText(texte, Qt::ElideRight, reste));
}

// --- Proposals ---------------------------------------------------------------------

ItemMenuRechercheProposition::ItemMenuRechercheProposition(std::shared_ptr<Dictionnaire::MotResultat> resultatMot,
                                                           bool note, bool estAnagramme, UniChaine tape)
    : ItemMenuRecherche(kTypeProposition), resultat(std::move(resultatMot)), texteTape(std::move(tape)),
      avecNote(note), anagramme(estAnagramme)
{
}

ItemMenuRechercheProposition::~ItemMenuRechercheProposition() = default;

void ItemMenuRechercheProposition::ReprendsResultat(std::shared_ptr<Dictionnaire::MotResultat> autre)
{
    resultat = std::move(autre);
    // The flag described the previous word. Clearing it withholds the tooltip until the new word
    // has been painted and measured.
    tronque = false;
}

QString ItemMenuRechercheProposition::DonneTexteHtml() const
{
    if (!resultat)
        return QString();
    QString html = resultat->texte;
    // HTMLiser changes its argument, so it works on a copy and the shared result is untouched.
    RoutinesGeneralesQt::HTMLiser(html, {});
    return html;
}

UniChaine ItemMenuRechercheProposition::DonneNote() const
{
    return resultat ? resultat->resume : UniChaine();
}

QString ItemMenuRechercheProposition::DonneInfobulle() const
{
    return tronque ? DonneTexteHtml() : QString();
}

QFont ItemMenuRechercheProposition::DonnePoliceMot(QFont const &policeOption)
{
    return PoliceDesMots(policeOption);
}

UniChaine ItemMenuRechercheProposition::DonneTexteMotADessiner() const
{
    if (!resultat)
        return UniChaine();
    // The word as a dictionary gives it carries no markup of ours.
    QString const mot = SansBalises(resultat->texte);
    if (!anagramme)
        return UniChaine(mot);
    // The order matters: the dictionary's tags are removed first, then the colouring adds its own,
    // which are rewritten for drawing. Stripping afterwards would lose the colours.
    UniChaine const colorie =
        InterfaceRovavo::ColorieChainePropositionAnagramme(UniChaine(mot), texteTape, nullptr);
    return UniChaine(LignesBalisees::ReecritBalisesProposition(colorie));
}

void ItemMenuRechercheProposition::Dessine(QPainter &painter, QStyleOptionViewItem const &option)
{
    if (!resultat)
        return;
    using Dictionnaire::MotResultat;
    QPalette palette = option.palette;
    // The tests are not exclusive and the last match wins: blue over red, and red over green.
    if (resultat->drapeaux & MotResultat::kDrapeauVert)
        palette.setColor(QPalette::WindowText, QColor::fromRgb(CouleursItemMenuRecherche::kMotVert));
    if (resultat->drapeaux & MotResultat::kDrapeauRouge)
        palette.setColor(QPalette::WindowText, Qt::red);
    if (resultat->drapeaux & MotResultat::kDrapeauBleu)
        palette.setColor(QPalette::WindowText, Qt::blue);
    palette.setColor(QPalette::Window, Qt::transparent);
    QColor const couleurMot = palette.color(QPalette::WindowText);
    painter.setPen(couleurMot);

    QFont const policeMot = DonnePoliceMot(option.font);
    QFontMetrics const mesuresMot(policeMot);
    int const retrait = DonneRetraitItem();
    int const largeurRangee = option.rect.width();
    QString const motSimple = SansBalises(resultat->texte);

    // From here on d is the width already used after the indent. It starts with the plain word and
    // grows with each piece added.
    int d = mesuresMot.horizontalAdvance(motSimple);
    // With a row of 300 and an indent of 20, a word 290 wide exceeds the 280 left and is marked as
    // cut, which turns the tooltip on.
    tronque = (largeurRangee - retrait) < d;
    int const m = mesuresMot.descent() / 2;

    painter.save();
    painter.translate(retrait, m);
    RoutinesGeneralesQt::DessineTexteRiche(
        painter, QRect(0, 0, std::max(0, largeurRangee - (retrait + 2)), option.rect.height()), policeMot,
        DonneTexteMotADessiner());
    painter.restore();

    // The word is drawn as rich text from its top, m pixels down, while the pieces after it need a
    // baseline. With an ascent of 12 and a descent of 4, m is 2 and the baseline 14, which lines
    // them up.
    int const ligneDeBase = m + mesuresMot.ascent();
    // Each call draws at the end of the previous piece and moves d on, so the order of the calls
    // is the order on the row. It also leaves its own font and pen on the painter.
    auto const dessine = [&](QString const &texte, QFont const &police, QColor const &couleur) {
        painter.setFont(police);
        painter.setPen(couleur);
        painter.drawText(d + retrait, ligneDeBase, texte);
        d += QFontMetrics(police).horizontalAdvance(texte);
    };
    QColor const gris = QColor::fromRgb(CouleursItemMenuRecherche::kGris);
    if (!resultat->terminaison.EstVide())
        dessine(SansBalises(resultat->terminaison), policeMot, gris);
    if (!resultat->etiquette.EstVide()) {
        dessine(QStringLiteral(" \u2013"), policeMot, couleurMot);
        QFont petitesCapitales = policeMot;
        petitesCapitales.setCapitalization(QFont::SmallCaps);
        // Small capitals shrink lowercase letters only, so the tag is lowered first; a capital
        // left in it would be drawn at full size.
        dessine(QStringLiteral(" ") + SansBalises(resultat->etiquette).toLower(), petitesCapitales,
                QColor::fromRgb(CouleursItemMenuRecherche::kEtiquette));
    }
    // Only the starting point is tested, after the ending and the tag have moved d: the complement
    // is skipped when it would begin beyond the row's right edge.
    if (!resultat->complement.EstVide() && !(resultat->drapeaux & MotResultat::kDrapeauSansComplement) &&
        d + retrait < largeurRangee)
        dessine(QStringLiteral(", ") + SansBalises(resultat->complement), policeMot, gris);

    if (anagramme) {
        // Without a word object the count falls back to the length of the plain text, which
        // includes spaces and hyphens.
        uint64_t const lettres = resultat->motResultat ? resultat->motResultat->NombreDeLettres(true)
                                                       : static_cast<uint64_t>(motSimple.size());
        QString const nombre = QString::number(lettres);
        // The count is set against the right edge: a row of 300, a margin of 10 and a number 16
        // wide put it at 264. It is drawn only if that lies beyond the end of the text, so the two
        // never start over each other.
        int const gauche =
            largeurRangee - 2 * DonneMargeDroite() - QFontMetrics(option.font).horizontalAdvance(nombre);
        if (gauche > d + retrait) {
            painter.save();
            painter.setFont(RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(
                policeMot, -1));
            painter.setPen(gris);
            painter.translate(gauche, m);
            RoutinesGeneralesQt::DessineTexteRiche(painter, QRect(0, 0, largeurRangee - gauche, option.rect.height()),
                                                   policeMot, UniChaine(nombre));
            painter.restore();
        }
    } else if (avecNote) {
        LignesBalisees::DessineLigneBalisee(DonneNote(), painter, option.font, option, ligneDeBase, retrait,
                                            DonneMargeDroite());
    }
}

QSize ItemMenuRechercheProposition::DonneTaille(QStyleOptionViewItem const &option) const
{
    QString const mot = resultat ? SansBalises(resultat->texte) : QString();
    QFontMetrics const mesures(DonnePoliceMot(option.font));
    QRect const bornes = mesures.boundingRect(mot);
    int const hauteur = mot.isEmpty() ? mesures.height() : bornes.height();
    // Must agree with Dessine, where an anagram shows its letter count in place of the note and so
    // needs one line. A text height of 16 gives 19, or 35 with a note. A row without a result
    // still keeps the font's height.
    bool const deuxLignes = avecNote && !anagramme;
    return QSize(bornes.width(), (deuxLignes ? 2 * hauteur : hauteur) + 3);
}

// --- Registration ----------------------------------------------------------------

void EnregistreTypeItemMenuRecherche()
{
    // The static is initialised on the first call only, so the registration runs once however many
    // rows are built.
    static int const identifiant = qRegisterMetaType<std::shared_ptr<ItemMenuRecherche>>(
        "std::shared_ptr<ItemMenuRecherche>");
    (void)identifiant;
}

std::shared_ptr<ItemMenuRecherche> DonneItemMenuRecherche(QVariant const &valeur)
{
    // The type must match exactly: a variant holding a shared pointer to a derived row class gives
    // null, so rows have to be stored as pointers to the base class.
    if (!valeur.isValid() || valeur.metaType() != QMetaType::fromType<std::shared_ptr<ItemMenuRecherche>>())
        return nullptr;
    return valeur.value<std::shared_ptr<ItemMenuRecherche>>();
}
