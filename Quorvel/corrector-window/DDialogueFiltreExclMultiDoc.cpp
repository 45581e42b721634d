/*
 * Lets the user choose which documents of a folder to leave out, through a check box and a list of
 * name fragments, and stores the choice in the folder's multi-document file. Both constructors set
 * the folder before calling InitialiseInterfaceDialogue, which needs it to load the stored filter
 * into the fields. Applying builds a new filter from the fields, saves it, and closes the dialog
 * only on success. The folder opener is replaceable and shared by all the dialogs.
 */
#include "Quorvel/corrector-window/DDialogueFiltreExclMultiDoc.h"

#include <limits>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"

namespace {

QString Texte(std::string_view francais)
{
    return QString(UniChaine(TraduisTexteQuorvel(francais)));
}

// Created on first use and returned by reference so that MetsOuvreurDossier can replace it. The
// default does nothing when there is no application instance.
DDialogueFiltreExclMultiDoc::OuvreurDossier &Ouvreur()
{
    static DDialogueFiltreExclMultiDoc::OuvreurDossier ouvreur = [](QString const &dossier) {
        if (ICApp *app = ICApp::Instance())
            app->PriseOuvrirDossier(dossier);
    };
    return ouvreur;
}

} // namespace

void DDialogueFiltreExclMultiDoc::MetsOuvreurDossier(OuvreurDossier ouvreur)
{
    Ouvreur() = std::move(ouvreur);
}

void DDialogueFiltreExclMultiDoc::Installe()
{
    // The dialog blocks in exec, so the caller goes on only once it is closed. It has no owning
    // zone on this route and therefore does not open the folder itself.
    TexteurMultiDocument::MetsDialogueFiltre([](QString const &choisi) {
        DDialogueFiltreExclMultiDoc dialogue{UniChemin(UniChaine(choisi))};
        dialogue.exec();
    });
}

DDialogueFiltreExclMultiDoc::DDialogueFiltreExclMultiDoc(UniChemin dossierCorrige)
    : QDialog(nullptr), dossier(std::move(dossierCorrige))
{
    InitialiseInterfaceDialogue();
}

DDialogueFiltreExclMultiDoc::DDialogueFiltreExclMultiDoc(IServicesZoneTexte *zone, QWidget *parent)
    : QDialog(parent), proprietaire(zone)
{
    AgentTexteur *agent = zone != nullptr ? zone->DonneAgentTexteur() : nullptr;
    // Without a zone or an agent the path is empty.
    dossier = agent != nullptr ? agent->DonneCheminDocument() : UniChemin();
    InitialiseInterfaceDialogue();
}

DDialogueFiltreExclMultiDoc::~DDialogueFiltreExclMultiDoc() = default;

void DDialogueFiltreExclMultiDoc::InitialiseInterfaceDialogue()
{
    auto *disposition = new QVBoxLayout(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(Texte("Exclure des documents"));
    setFixedWidth(550);

    titre = new QLabel(Texte("Exclure les documents : "), this);
    titre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titre->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    auto *cadre = new QFrame(this);
    auto *ligneCase = new QHBoxLayout(cadre);
    ligneCase->setContentsMargins(0, 0, 0, 0);
    ligneCase->setSpacing(5);
    caseTypes = new QCheckBox(cadre);
    texteCase = new QLabel(Texte("Dont le contenu textuel n’est pas bien traité par Quorvel"), cadre);
    texteCase->setBuddy(caseTypes);
    ligneCase->addWidget(caseTypes);
    ligneCase->addWidget(texteCase, 1);

    auto *grille = new QGridLayout();
    grille->setContentsMargins(0, 0, 0, 0);
    etiquetteNoms = new QLabel(Texte("Dont le nom contient le texte suivant : "), this);
    champNoms = new QLineEdit(this);
    champNoms->setPlaceholderText(Texte("Exemple : dossier1;dossier2;etc."));
    // A line edit keeps 32,767 characters by default: a long stored list would
    // come back cut, and applying would lose its end.
    champNoms->setMaxLength(std::numeric_limits<int>::max());
    etiquetteNoms->setBuddy(champNoms);
    aide = new QLabel(Texte("Les expressions doivent être séparées par des « ; »."), this);
    grille->addWidget(etiquetteNoms, 0, 0, Qt::AlignRight);
    grille->addWidget(champNoms, 0, 1);
    grille->addWidget(aide, 1, 1, Qt::AlignLeft);

    // Hidden until a store fails: the user must not believe the filter stored.
    echec = new QLabel(this);
    echec->setObjectName(QStringLiteral("EchecEnregistrementExclusions"));
    echec->setStyleSheet(QStringLiteral("QLabel { color: #b00020; }"));
    echec->setWordWrap(true);
    echec->hide();

    boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *appliquer = boutons->button(QDialogButtonBox::Ok);
    appliquer->setText(Texte("Appliquer"));
    appliquer->setEnabled(true);

    disposition->addWidget(titre);
    disposition->addWidget(cadre);
    disposition->addLayout(grille);
    disposition->addWidget(echec);
    disposition->addWidget(boutons);

    // Read once the widgets exist, as the values go straight into them. Applying builds the path
    // with the same arguments, so the filter is written back to the file it was read from.
    filtre = LisFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(dossier, true));
    caseTypes->setChecked(filtre.exclureTypesDocumentsInconnus);
    QStringList chaines;
    for (UniChaine const &c : filtre.chainesExclues)
        chaines.append(QString(c));
    champNoms->setText(chaines.join(QLatin1Char(';')));

    // Not connected straight to accept: the slot closes the dialog itself, and only after a
    // successful save.
    connect(boutons, &QDialogButtonBox::accepted, this, &DDialogueFiltreExclMultiDoc::PriseAppliqueFiltreExclusion);
}

// Composes the text first, so that an accented letter typed as a letter plus a combining mark is
// stored like the single character. Nothing is trimmed or dropped: "a; b;" gives "a", " b" and an
// empty piece, which joined again give the same text.
std::vector<UniChaine> DDialogueFiltreExclMultiDoc::DecoupeExclusions(QString const &texte)
{
    QString const compose = QString(UniChaine(texte).DonneCompositionCanonique());
    std::vector<UniChaine> pieces;
    for (QString const &piece : compose.split(QLatin1Char(';'), Qt::KeepEmptyParts))
        pieces.emplace_back(piece);
    return pieces;
}

QString DDialogueFiltreExclMultiDoc::DonneMessageEchec() const
{
    // Uses isHidden because isVisible would also be false while the dialog itself is not shown.
    return echec != nullptr && !echec->isHidden() ? echec->text() : QString();
}

void DDialogueFiltreExclMultiDoc::PriseAppliqueFiltreExclusion()
{
    // Built apart from the member filtre, which is replaced only after the save and so still holds
    // the last stored filter if the save fails.
    FiltreExclusionMultiDoc nouveau;
    nouveau.exclureTypesDocumentsInconnus = caseTypes->isChecked();
    nouveau.chainesExclues = DecoupeExclusions(champNoms->text());
    if (!SauveFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(dossier, true), nouveau)) {
        echec->setText(Texte("Les exclusions n’ont pas pu être enregistrées dans le dossier. Vérifiez que vous "
                             "pouvez y écrire, puis réessayez."));
        echec->show();
        return;
    }
    // Removes the message left by an earlier failed try.
    echec->hide();
    filtre = nouveau;
    // Only a dialog built for a zone opens the folder, and it does so before accept, while the
    // dialog is still open.
    if (proprietaire != nullptr)
        Ouvreur()(QString(UniChaine(dossier)));
    accept();
}
