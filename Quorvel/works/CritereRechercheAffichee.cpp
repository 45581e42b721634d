/*
 * Builds one row of search widgets from a criterion description and converts between those widgets
 * and the parameters of a simple criterion. The constructor makes one value widget out of three
 * kinds, so the other two pointers stay null, and the other methods test these pointers to learn
 * what kind of value the row holds. Initial values enter through LisValeurs, and DonneCritere
 * reads the widgets afresh at each call. Typed text and number changes wait on a single-shot timer
 * before RecherchePrete goes out, while a choice in a list or the Return key emits it at once.
 */
#include "Quorvel/works/CritereRechercheAffichee.h"

#include <algorithm>
#include <climits>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

QString Tr(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

QString Localise(ChaineLocalisable const &texte) { return QString(UniChaine(LocaliserPourApplication(texte))); }

// A value pasted with its line breaks is one line of blanks.
QString UneLigne(QString texte)
{
    // Characters are replaced one for one, so a pasted "a\r\nb" becomes "a", two blanks and "b".
    texte.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}

} // namespace

CritereRechercheAffichee::CritereRechercheAffichee(DescriptionCritere const &descriptionDonnee,
                                                   std::shared_ptr<CritereSimpleRechercheAvancee> const &critere,
                                                   CtrlBibliotheque *bibliotheque,
                                                   CritereGroupeRechercheAvancee::eTypeOperateurLogique operateur,
                                                   bool estPremier, QWidget *parent)
    : QWidget(parent), description(descriptionDonnee), bibliotheque(bibliotheque), operateurLogique(operateur),
      premier(estPremier)
{
    setObjectName(QStringLiteral("CritereRechercheAffichee"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHauteurPreferee);
    auto *const layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(6);

    etiquetteLogique = new QLabel(this);
    etiquetteLogique->setMinimumWidth(24);
    layout->addWidget(etiquetteLogique);
    etiquetteNom = new QLabel(Localise(description.Nom()), this);
    etiquetteNom->setObjectName(QStringLiteral("NomCritere"));
    layout->addWidget(etiquetteNom);

    // A description with no operators, or with separators alone, gets no chooser: choixOperateur
    // stays null and DonneCritere then leaves the operator parameter untouched.
    bool avecOperateur = false;
    for (OperateurCritere const &op : description.Operateurs())
        avecOperateur = avecOperateur || !op.EstSeparateur();
    if (avecOperateur) {
        choixOperateur = new QComboBox(this);
        choixOperateur->setObjectName(QStringLiteral("ChoixOperateur"));
        for (OperateurCritere const &op : description.Operateurs()) {
            // The label is only shown; the identifier travels as the item's data, which LisValeurs
            // searches and DonneCritere writes back, so the criterion does not depend on the
            // display language.
            if (op.EstSeparateur())
                choixOperateur->insertSeparator(choixOperateur->count());
            else
                choixOperateur->addItem(Localise(op.Etiquette()), QString(op.Ident()));
        }
        layout->addWidget(choixOperateur);
    }

    // Starting a running timer restarts it, so changes less than 600 ms apart lead to a single
    // RecherchePrete, 600 ms after the last one.
    pauseFrappe = new QTimer(this);
    pauseFrappe->setSingleShot(true);
    pauseFrappe->setInterval(kDelaiFrappeMs);
    connect(pauseFrappe, &QTimer::timeout, this, &CritereRechercheAffichee::RecherchePrete);

    switch (description.TypeResultatAttendu()) {
    case eTypeResultatAttendu::kNombre: {
        champNombre = new QSpinBox(this);
        // Bounds given the wrong way round still make a usable field.
        int const bas = std::min(description.ValeurMin(), description.ValeurMax());
        int const haut = std::max(description.ValeurMin(), description.ValeurMax());
        // Bounds of 0 and 0 mean no upper limit and give 0 to INT_MAX; bounds of 5 and 2 give 2 to
        // 5.
        champNombre->setRange(bas, haut == bas && haut == 0 ? INT_MAX : haut);
        // The field starts at 1 where the range allows it, otherwise at the nearest bound, such as
        // 2 for a range of 2 to 5. Setting it before the connection below keeps it from starting
        // the timer.
        champNombre->setValue(std::clamp(1, champNombre->minimum(), champNombre->maximum()));
        connect(champNombre, &QSpinBox::valueChanged, this, [this] { pauseFrappe->start(); });
        layout->addWidget(champNombre, 1);
        break;
    }
    case eTypeResultatAttendu::kEnumeration: {
        choixValeur = new QComboBox(this);
        choixValeur->setObjectName(QStringLiteral("ChoixValeur"));
        // Without a library the enumeration's values are those for French.
        eLangue const langue = bibliotheque ? bibliotheque->DonneLangueCourante() : eLangue::Francais;
        // A value with an empty identifier gets no entry, as DonneCritere would have nothing to
        // write for it.
        for (ValeurEnumerationCritere const &v : description.ValeursEnumerations(langue)) {
            if (v.EstSeparateur())
                choixValeur->insertSeparator(choixValeur->count());
            else if (!v.Ident().EstVide())
                choixValeur->addItem(Localise(v.Etiquette()), QString(v.Ident()));
        }
        // QComboBox emits activated for the user's choices only, so the index that LisValeurs sets
        // runs no query.
        connect(choixValeur, &QComboBox::activated, this, &CritereRechercheAffichee::RecherchePrete);
        layout->addWidget(choixValeur, 1);
        break;
    }
    default: {
        champTexte = new QLineEdit(this);
        champTexte->setObjectName(QStringLiteral("ChampValeur"));
        champTexte->setPlaceholderText(description.TypeResultatAttendu() == eTypeResultatAttendu::kMot
                                           ? Tr("Mot ou lettres")
                                           : Tr("Texte"));
        champTexte->setMaxLength(1000);
        champTexte->setClearButtonEnabled(true);
        // Unlike textChanged, textEdited stays silent on setText, so neither the initial value nor
        // the rewriting done in PriseFrappe comes back here.
        connect(champTexte, &QLineEdit::textEdited, this, [this] { PriseFrappe(); });
        connect(champTexte, &QLineEdit::returnPressed, this, [this] {
            // Return replaces the pending pause; left running, the timer would emit RecherchePrete
            // a second time for the same text.
            pauseFrappe->stop();
            emit RecherchePrete();
        });
        layout->addWidget(champTexte, 1);
        break;
    }
    }
    if (choixOperateur)
        connect(choixOperateur, &QComboBox::activated, this, &CritereRechercheAffichee::RecherchePrete);

    boutonSuppression = new QToolButton(this);
    boutonSuppression->setObjectName(QStringLiteral("BoutonSuppressionCritere"));
    boutonSuppression->setText(QStringLiteral("×"));
    boutonSuppression->setToolTip(Tr("Retirer ce critère"));
    boutonSuppression->setAutoRaise(true);
    boutonSuppression->setFocusPolicy(Qt::NoFocus);
    connect(boutonSuppression, &QToolButton::clicked, this, &CritereRechercheAffichee::BoutonSuppressionCliquee);
    layout->addWidget(boutonSuppression);

    // LisValeurs fills whichever widgets exist, so it must come after the operator chooser and the
    // value field are made.
    if (critere)
        LisValeurs(*critere);
    MetsPremier(premier);
    // Giving focus to the row puts it in its value field, whichever kind that is.
    if (champTexte)
        setFocusProxy(champTexte);
    else if (champNombre)
        setFocusProxy(champNombre);
    else if (choixValeur)
        setFocusProxy(choixValeur);
}

CritereRechercheAffichee::~CritereRechercheAffichee() = default;

QSize CritereRechercheAffichee::sizeHint() const { return {kLargeurPreferee, kHauteurPreferee}; }

void CritereRechercheAffichee::PriseFrappe()
{
    // The text is written back only when it held a line break, because setText moves the cursor to
    // the end and clears the undo history, which would disturb typing in the middle of a line.
    if (champTexte) {
        QString const ligne = UneLigne(champTexte->text());
        if (ligne != champTexte->text())
            champTexte->setText(ligne);
    }
    pauseFrappe->start();
}

void CritereRechercheAffichee::LisValeurs(CritereSimpleRechercheAvancee const &critere)
{
    ValeurRechercheAvancee const &operateur = critere.Parametre(kParametreOperateur);
    if (choixOperateur && !operateur.EstNulle()) {
        // findData gives -1 for an identifier the list does not have; the current choice then
        // stays.
        int const index = choixOperateur->findData(QString(operateur.ValeurChaine()));
        if (index >= 0)
            choixOperateur->setCurrentIndex(index);
    }
    ValeurRechercheAvancee const &valeur = critere.Parametre(kParametreResultatAttendu);
    if (valeur.EstNulle())
        return;
    if (champTexte) {
        // The form is shown when the value has one, otherwise its plain string.
        UniChaine const forme = valeur.ValeurForme().EstVide() ? valeur.ValeurChaine() : valeur.ValeurForme();
        champTexte->setText(UneLigne(QString(forme)));
    } else if (champNombre) {
        champNombre->setValue(valeur.ValeurNombre());
    } else if (choixValeur) {
        int const index = choixValeur->findData(QString(valeur.ValeurChaine()));
        if (index >= 0)
            choixValeur->setCurrentIndex(index);
    }
}

std::shared_ptr<CritereSimpleRechercheAvancee> CritereRechercheAffichee::DonneCritere() const
{
    std::shared_ptr<CritereSimpleRechercheAvancee> critere;
    ContextePerso *const contexte = bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
    // With a user context the description makes the criterion from the preferences; without one a
    // bare criterion carries only the identifier. The widgets' values are then laid over either.
    if (contexte)
        critere = description.CreerCritere(contexte->DonnePrefs());
    else
        critere = std::make_shared<CritereSimpleRechercheAvancee>(description.Ident());
    if (choixOperateur && choixOperateur->currentIndex() >= 0)
        critere->MetsParametre(kParametreOperateur,
                               ValeurRechercheAvancee(UniChaine(choixOperateur->currentData().toString())));
    // Text is trimmed here and not in the field, so a blank typed between two words survives the
    // pause. An empty field still writes an empty value, whereas a list with no current entry
    // writes nothing.
    if (champTexte)
        critere->MetsParametre(kParametreResultatAttendu,
                               ValeurRechercheAvancee(UniChaine(champTexte->text().trimmed())));
    else if (champNombre)
        critere->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(champNombre->value()));
    else if (choixValeur && choixValeur->currentIndex() >= 0)
        critere->MetsParametre(kParametreResultatAttendu,
                               ValeurRechercheAvancee(UniChaine(choixValeur->currentData().toString())));
    return critere;
}

QString CritereRechercheAffichee::DonneTexteOperateurLogique() const { return etiquetteLogique->text(); }

void CritereRechercheAffichee::MetsPremier(bool estPremier)
{
    premier = estPremier;
    PriseChangeOperateurLogique(operateurLogique);
}

void CritereRechercheAffichee::PriseChangeOperateurLogique(CritereGroupeRechercheAvancee::eTypeOperateurLogique op)
{
    // The operator is kept even while the first row shows no word, so that MetsPremier(false) can
    // later display the right one.
    operateurLogique = op;
    if (premier) {
        etiquetteLogique->clear();
        return;
    }
    etiquetteLogique->setText(op == CritereGroupeRechercheAvancee::eTypeOperateurLogique::kOu ? Tr("ou") : Tr("et"));
}
