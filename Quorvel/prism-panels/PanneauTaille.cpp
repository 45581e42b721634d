/*
 * Shows the text's figures in three sections of label cells and multiplies a typed amount by one
 * of five counts. The constructor builds the sections, then the calculator, then calls Actualise,
 * which asks the corrector for its figures, copies the ready-made strings into the cells and keeps
 * the whole result in dernier. The calculator's slots change the unit, currency or amount and call
 * CalculeTotal, which works from dernier and so needs no new statistics. Unit and currency are
 * stored as list indices in the preferences, while the amount lasts as long as the panel.
 */
#include "Quorvel/prism-panels/PanneauTaille.h"

#include <cmath>

#include <QComboBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Returns a new read-write object on each call, so the slots below can write through a temporary
// that ends with the statement.
PrefsGeneralesQt PrefsUtilisateur()
{
    return PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
}

QLabel *Cellule(QWidget *parent, Qt::Alignment alignement, int largeurMin, QSizePolicy::Policy horizontale)
{
    auto *l = new QLabel(parent);
    // Plain text keeps a figure or noun containing markup characters from being interpreted as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(largeurMin);
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setSizePolicy(horizontale, QSizePolicy::Minimum);
    return l;
}

} // namespace

// The preferences hold a position in this list, not the symbol: reordering it would change the
// currency that an existing setting selects.
QStringList const &PanneauTaille::Devises()
{
    static QStringList const devises{QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("¥"),
                                     QStringLiteral("£"), QStringLiteral("CHF")};
    return devises;
}

// Surrounding spaces are dropped before parsing. With a French locale "12,5" gives 12.5, while
// "-3", "abc" and an empty field give 0.
double PanneauTaille::LisMontant(QString const &texte, QLocale const &locale)
{
    bool ok = false;
    double const v = locale.toDouble(texte.trimmed(), &ok);
    return ok && std::isfinite(v) && v >= 0.0 ? v : 0.0;
}

// A bool is refused first because toInt would turn true into index 1. Other types go through
// toInt, so a setting stored as the string "3" is accepted. With nombre 5, 4 is kept and 5 or -1
// gives the default.
int PanneauTaille::LisIndice(QVariant const &valeur, int nombre, int defaut)
{
    if (!valeur.isValid() || valeur.typeId() == QMetaType::Bool)
        return defaut;
    bool ok = false;
    int const i = valeur.toInt(&ok);
    return ok && i >= 0 && i < nombre ? i : defaut;
}

PanneauTaille::PanneauTaille(CtrlCorrecteur &controleur, QWidget *parent) : PanneauParent(controleur, parent, true)
{
    setObjectName(QStringLiteral("PanneauTaille"));
    // Must be filled before ConstruisCalculatrice, which checks the stored index against its size
    // and fills the combo from it. The order is that of the cases in CalculeTotal.
    for (char const *u : {"caractère (avec espaces)", "caractère (sans espaces)", "mot", "phrase", "paragraphe"})
        unites.append(QString(TraduisTexteQuorvel(u)));
    EnleveMargeHautContenu();
    // The row counts 5, 3 and 2 create 10, 6 and 4 cells; they must match the number of pointers
    // per section in Actualise.
    QFrame *comptes = ConstruisSection(QString(TraduisTexteQuorvel("<B>Comptes</B>")), 0, 5);
    QFrame *longueurs = ConstruisSection(QString(TraduisTexteQuorvel("<B>Longueurs</B>")), 1, 3);
    QFrame *temps = ConstruisSection(QString(TraduisTexteQuorvel("<B>Temps de lecture</B>")), 2, 2);

    auto *calcul = new QFrame(contenu);
    calcul->setObjectName(QStringLiteral("PanneauPrimaire"));
    calcul->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *dispositionCalcul = new QVBoxLayout(calcul);
    dispositionCalcul->setSpacing(5);
    auto *titre = new QLabel(QString(TraduisTexteQuorvel("<B>Calcul</B>")), calcul);
    titre->setObjectName(QStringLiteral("PanneauPrimaireTitre"));
    dispositionCalcul->addWidget(titre);
    dispositionCalcul->addWidget(ConstruisCalculatrice(calcul));

    int ligne = 0;
    // Sections take rows 0, 2 and 4 and separators rows 1, 3 and 5. The calculator lands on row 6,
    // and the empty row 7 takes the spare height so that the blocks stay at the top.
    for (QFrame *section : {comptes, longueurs, temps}) {
        grille->addWidget(section, ligne++, 0);
        grille->addWidget(CreeSeparateurPanneau(contenu), ligne++, 0);
    }
    grille->addWidget(calcul, ligne++, 0);
    grille->setRowStretch(ligne, 10);
    // Comes last because it writes into the cells and into total, which the calls above create.
    Actualise();
}

// Cells sit in columns 0 and 2, with column 1 as a fixed gap. They are appended row by row, left
// then right, and Actualise relies on that order. In section 2 the left cell receives the caption
// and the right one the time, hence the left alignment of both.
QFrame *PanneauTaille::ConstruisSection(QString const &titre, int section, int lignes)
{
    auto *cadre = new QFrame(contenu);
    cadre->setObjectName(QStringLiteral("PanneauPrimaire"));
    cadre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *disposition = new QVBoxLayout(cadre);
    disposition->setSpacing(5);
    auto *etiquette = new QLabel(titre, cadre);
    etiquette->setObjectName(QStringLiteral("PanneauPrimaireTitre"));
    disposition->addWidget(etiquette);
    auto *porteur = new QFrame(cadre);
    if (section == 0)
        porteur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *g = new QGridLayout(porteur);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    bool const temps = section == 2;
    for (int r = 0; r < lignes; ++r) {
        QLabel *chiffre = temps ? Cellule(porteur, Qt::AlignLeft, 1, QSizePolicy::Fixed)
                                : Cellule(porteur, Qt::AlignRight, 0, QSizePolicy::Expanding);
        QLabel *nom = temps ? Cellule(porteur, Qt::AlignLeft, 1, QSizePolicy::Expanding)
                            : Cellule(porteur, Qt::AlignLeft, 0, QSizePolicy::Expanding);
        g->addWidget(chiffre, r, 0);
        g->addWidget(nom, r, 2);
        cellules[section] << chiffre << nom;
    }
    g->setColumnMinimumWidth(1, temps ? 10 : 20);
    g->setColumnStretch(1, 0);
    disposition->addWidget(porteur);
    return cadre;
}

QFrame *PanneauTaille::ConstruisCalculatrice(QWidget *parent)
{
    PrefsGeneralesQt prefs = PrefsUtilisateur();
    // With no usable stored index this is -1: the locale's own currency symbol is used and the
    // combo shows no selection. A stored 1 gives "€".
    int const indiceDevise = LisIndice(prefs.Donne(UniChaine(kCleDevise), -1), static_cast<int>(Devises().size()), -1);
    devise = indiceDevise >= 0 ? Devises()[indiceDevise] : QLocale().currencySymbol();
    indiceUnite = LisIndice(prefs.Donne(UniChaine(kCleCategorie), 0), static_cast<int>(unites.size()), 0);

    auto *cadre = new QFrame(parent);
    cadre->setObjectName(QStringLiteral("CalculPanneauTaille"));
    total = new QLabel(cadre);
    total->setObjectName(QStringLiteral("Ligne"));
    auto *g = new QGridLayout(cadre);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(5);
    g->addWidget(new QLabel(QString(TraduisTexteQuorvel("Montant :")), cadre), 0, 0);

    champMontant = new QLineEdit(cadre);
    champMontant->setObjectName(QStringLiteral("MontantPanneauTaille"));
    // Owned by the field. Its locale is read back in PriseActualiseMontant, and with a validator
    // set editingFinished is emitted only for acceptable text.
    auto *validateur = new QDoubleValidator(champMontant);
    validateur->setBottom(0.0);
    validateur->setLocale(QLocale());
    champMontant->setValidator(validateur);
    champMontant->setMinimumWidth(0);
    champMontant->setAlignment(Qt::AlignRight);
    connect(champMontant, &QLineEdit::editingFinished, this, &PanneauTaille::PriseActualiseMontant);

    choixDevise = new QComboBox(cadre);
    choixDevise->setObjectName(QStringLiteral("DevisePanneauTaille"));
    choixDevise->addItems(Devises());
    // Measured on the longest entry, so the fixed width does not depend on the chosen currency.
    int const largeur = QFontMetrics(choixDevise->font()).boundingRect(QStringLiteral("CHF")).width() + 30;
    choixDevise->setFixedWidth(largeur);
    choixDevise->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set before the connection, so restoring the stored choice does not run the slot and write
    // the preference again. The unit combo below follows the same order.
    choixDevise->setCurrentIndex(indiceDevise);
    connect(choixDevise, &QComboBox::currentIndexChanged, this, &PanneauTaille::PriseActualiseDevise,
            Qt::UniqueConnection);
    // An English interface reads the currency before the amount.
    bool const anglais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
    g->addWidget(champMontant, 0, anglais ? 2 : 1);
    g->addWidget(choixDevise, 0, anglais ? 1 : 2);

    g->addWidget(new QLabel(QString(TraduisTexteQuorvel("Par :")), cadre), 1, 0);
    choixUnite = new QComboBox(cadre);
    choixUnite->setObjectName(QStringLiteral("UnitePanneauTaille"));
    // With a minimum length of 0, the combo may become narrower than its longest unit name instead
    // of widening the panel.
    choixUnite->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choixUnite->setMinimumContentsLength(0);
    choixUnite->addItems(unites);
    choixUnite->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    choixUnite->setCurrentIndex(indiceUnite);
    connect(choixUnite, &QComboBox::currentIndexChanged, this, &PanneauTaille::PriseActualiseCateg);
    g->addWidget(choixUnite, 1, 1, 1, 2);
    g->addItem(new QSpacerItem(0, 5, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 1, 1, -1);
    g->addWidget(new QLabel(QString(TraduisTexteQuorvel("Total :")), cadre), 3, 0);
    g->addWidget(total, 3, 1, 1, 2);
    g->setColumnStretch(0, 0);
    g->setColumnStretch(1, 1);
    g->setRowMinimumHeight(3, 25);
    return cadre;
}

Filtre const *PanneauTaille::DonneFiltreCourant() const { return Prisme::FiltreTailles(); }

void PanneauTaille::Actualise()
{
    CtrlCorrecteur::TextesTaille t;
    ctrl.DonneStatistiquesTaille(t);
    // Each row lists its texts in cell order, left then right. Section 0 runs from paragraphs to
    // characters, the reverse of the unit list. Shorter rows end in null pointers, which the loop
    // never reaches because it is bounded by the number of cells built.
    UniChaine const *textes[3][10] = {
        {&t.texteParagraphes, &t.libelleParagraphes, &t.textePhrases, &t.libellePhrases, &t.texteMots,
         &t.libelleMots, &t.texteCaracteresSansEspaces, &t.libelleCaracteresSansEspaces, &t.texteCaracteres,
         &t.libelleCaracteres},
        {&t.textePhrasesParParagraphe, &t.libellePhrasesParParagraphe, &t.texteMotsParPhrase,
         &t.libelleMotsParPhrase, &t.texteCaracteresParMot, &t.libelleCaracteresParMot},
        {&t.libelleEnSilence, &t.texteTempsEnSilence, &t.libelleAHauteVoix, &t.texteTempsAHauteVoix}};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < cellules[s].size(); ++i) {
            QString const texte = *textes[s][i];
            // Skips setText when nothing changed, which avoids needless layout and repaint work on
            // each refresh.
            if (cellules[s][i]->text() != texte)
                cellules[s][i]->setText(texte);
        }
    // Must precede CalculeTotal, which reads its counts from here.
    dernier = t;
    CalculeTotal();
    update();
}

// Multiplies the amount by the count of the chosen unit: 0.05 per word (index 2) with 1200 words
// gives 60. An index outside 0 to 4, such as a combo's -1, gives 0.
void PanneauTaille::CalculeTotal()
{
    int64_t compte = 0;
    switch (indiceUnite) {
    case 0: compte = dernier.nbCaracteres; break;
    case 1: compte = dernier.nbCaracteresSansEspaces; break;
    case 2: compte = dernier.nbMots; break;
    case 3: compte = dernier.nbPhrases; break;
    case 4: compte = dernier.nbParagraphes; break;
    default: break;
    }
    double const valeur = indiceUnite >= 0 && indiceUnite <= 4 ? montant * static_cast<double>(compte) : 0.0;
    UniChaine texte;
    ctrl.FormateMontant(texte, UniChaine::DonneNombreFormatay(DonneLocaleApplication(), valeur, 2, false),
                        UniChaine(devise));
    total->setText(texte);
    total->setAlignment(Qt::AlignBottom);
}

void PanneauTaille::PriseActualiseCateg(int index)
{
    indiceUnite = index;
    CalculeTotal();
    PrefsUtilisateur().Mets(UniChaine(kCleCategorie), index);
}

// An index of -1 leaves the current symbol in place but is still stored; LisIndice then reads it
// back as no choice, which leads to the locale's symbol.
void PanneauTaille::PriseActualiseDevise(int index)
{
    if (index >= 0 && index < choixDevise->count())
        devise = choixDevise->currentText();
    CalculeTotal();
    PrefsUtilisateur().Mets(UniChaine(kCleDevise), index);
}

void PanneauTaille::PriseActualiseMontant()
{
    if (sender() != champMontant) {
        montant = 0.0;
        return;
    }
    // Parses with the locale the validator used to accept the text, so both agree on the decimal
    // separator.
    auto const *validateur = qobject_cast<QDoubleValidator const *>(champMontant->validator());
    montant = LisMontant(champMontant->text(), validateur != nullptr ? validateur->locale() : QLocale());
    CalculeTotal();
}
