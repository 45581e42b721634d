#include "Quorvel/works/FenRime.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/Imprimante.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/engine/ContextePerso.h"

using namespace roles_rimes;

namespace {

constexpr uint32_t kSeuils[] = {0, 6, 21, 30, 46, 70};

QString Texte(char const *identifiant)
{
    return QString(UniChaine(TraduisPourApplication(identifiant)));
}

// The word made comparable for sorting and filtering: ligatures spelt out,
// apostrophes straight.
QString TexteTri(UniChaine texte)
{
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    return QString(texte);
}

QStandardItem *NouvelItem(int type)
{
    auto *const item = new QStandardItem();
    item->setData(type, kType);
    item->setEditable(false);
    item->setDragEnabled(type == kTypeMot || type == kTypeTranscription || type == kTypeFrequence);
    return item;
}

} // namespace

// ---- Model ----

QStringList DStandardItemModelRime::mimeTypes() const
{
    return resultats_ouvrages::TypesMime();
}

QMimeData *DStandardItemModelRime::mimeData(QModelIndexList const &indexes) const
{
    // The word, whatever cell of its row is dragged.
    QModelIndexList mots;
    for (QModelIndex const &i : indexes)
        if (i.isValid())
            mots << i.siblingAtColumn(0);
    return resultats_ouvrages::CreeDonneesGlisser(resultats_ouvrages::PremierTexteNonVide(mots));
}

Qt::DropActions DStandardItemModelRime::supportedDragActions() const
{
    return resultats_ouvrages::ActionsGlisser();
}

// ---- Construction ----

FenRime::FenRime(FenBibliotheque *fenetre) : bibliotheque(fenetre)
{
    filtre.options.drapeauFin = true;
    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setChildrenCollapsible(false);
    layout->addWidget(separateur);

    auto *const cote = new QWidget(separateur);
    auto *const layoutListe = new QVBoxLayout(cote);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutListe);
    modeleRimes = new DStandardItemModelRime(this);
    modeleRimes->setColumnCount(3);
    proxyRimes = new DFiltreProxyRime(this);
    proxyRimes->setDynamicSortFilter(true);
    proxyRimes->setSourceModel(modeleRimes);
    vueRimes = new DTreeView(this);
    vueRimes->setObjectName(QStringLiteral("TreeViewRime"));
    vueRimes->AfficheMessageSiVide(Texte("Modifier les options de filtre pourrait générer plus de résultats"));
    auto *const entete = new DHeaderView(Qt::Horizontal, false, vueRimes);
    entete->setFont(PrefsQt::Instance()->DonnePolice(2));
    entete->setMinimumSectionSize(80);
    vueRimes->setHeader(entete);
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(true);
    vueRimes->setIndentation(20);
    barreDeFiltre = new BarreDeFiltre(false, false, this);
    minuterieFiltre.setSingleShot(true);
    vueRimes->setFont(PrefsQt::Instance()->DonnePolice(17));
    vueRimes->setDragEnabled(true);
    vueRimes->setDragDropMode(QAbstractItemView::DragOnly);
    vueRimes->setModel(proxyRimes);
    vueRimes->setSelectionMode(QAbstractItemView::SingleSelection);
    vueRimes->setSelectionBehavior(QAbstractItemView::SelectRows);
    vueRimes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vueRimes->setExpandsOnDoubleClick(false);
    vueRimes->setAllColumnsShowFocus(false);
    vueRimes->setAnimated(false);
    vueRimes->setAutoScroll(false);
    vueRimes->setFrameShape(QFrame::NoFrame);
    vueRimes->setUniformRowHeights(true);
    layoutListe->addWidget(vueRimes, 1);
    layoutListe->addWidget(barreDeFiltre);
    separateur->addWidget(cote);

    panneauSecondaire = new QWidget(separateur);
    panneauSecondaire->setMinimumWidth(200);
    auto *const layoutPanneau = new QVBoxLayout(panneauSecondaire);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutPanneau);
    ContextePerso const *const contexte = DonneContextePerso();
    afficheurDefs = new DAfficheurDefsOuLocs(contexte, 0, panneauSecondaire,
                                             bibliotheque ? bibliotheque->DonneWidgetRecherche() : nullptr);
    if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefs->DonneAfficheur())
        a->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
    layoutPanneau->addWidget(afficheurDefs, 1);
    auto *const ligne = new QFrame(panneauSecondaire);
    ligne->setMinimumHeight(1);
    ligne->setFrameShape(QFrame::HLine);
    layoutPanneau->addWidget(ligne);
    auto *const cadreOptions = new QFrame(panneauSecondaire);
    layoutPanneau->addWidget(cadreOptions);
    separateur->addWidget(panneauSecondaire);

    grilleOptions = new QGridLayout(cadreOptions);
    grilleOptions->setContentsMargins(20, 5, 20, 10);
    grilleOptions->setSpacing(5);
    grilleOptions->setColumnStretch(0, 2);
    grilleOptions->setColumnStretch(1, 3);
    auto const ajoute = [this](char const *libelle, QWidget *w) {
        int const rangee = grilleOptions->rowCount() + 1;
        auto *const etiquette = new QLabel(Texte(libelle));
        grilleOptions->addWidget(etiquette, rangee, 0, Qt::AlignRight);
        grilleOptions->addWidget(w, rangee, 1);
        w->setAccessibleName(etiquette->text());
        return etiquette;
    };
    comboVariantes = new QComboBox;
    caseRimesImparfaites = new QCheckBox;
    caseQuasiRimes = new QCheckBox;
    comboCategories = new QComboBox;
    comboSyllabes = new QComboBox;
    curseurFrequence = new QSlider(Qt::Horizontal);
    curseurFrequence->setRange(0, 5);
    curseurFrequence->setTickInterval(1);
    curseurFrequence->setSingleStep(1);
    curseurFrequence->setPageStep(1);
    curseurFrequence->setTickPosition(QSlider::TicksAbove);
    comboGenre = new QComboBox;
    caseMultimot = new QCheckBox;
    caseFamille = new QCheckBox;
    caseMarques = new QCheckBox;
    ajoute("Variantes :", comboVariantes);
    ajoute("Rimes imparfaites :", caseRimesImparfaites);
    ajoute("Quasi-rimes :", caseQuasiRimes);
    ajoute("Catégories :", comboCategories);
    ajoute("Syllabes :", comboSyllabes);
    ajoute("Fréquence :", curseurFrequence);
    ajoute("Genre :", comboGenre);
    ajoute("Multimot :", caseMultimot);
    ajoute("Famille :", caseFamille);
    ajoute("Marqués :", caseMarques);
    boutonPlusDOptions = new QPushButton(Texte("Plus d’options"));
    boutonPlusDOptions->setObjectName(QStringLiteral("BoutonDesactiverFiltre"));
    grilleOptions->addWidget(boutonPlusDOptions, 0, 0, 1, 2);
    for (QWidget *w : {static_cast<QWidget *>(comboGenre), static_cast<QWidget *>(caseMultimot),
                       static_cast<QWidget *>(caseFamille), static_cast<QWidget *>(caseMarques)}) {
        int rangee = 0, colonne = 0, h = 0, l = 0;
        grilleOptions->getItemPosition(grilleOptions->indexOf(w), &rangee, &colonne, &h, &l);
        if (QLayoutItem *const e = grilleOptions->itemAtPosition(rangee, 0); e && e->widget())
            e->widget()->hide();
        w->hide();
    }
    comboGenre->addItem(Texte("Tous"), 0);
    comboGenre->addItem(Texte("Masculin"), 1);
    comboGenre->addItem(Texte("Féminin"), 2);
    comboGenre->addItem(Texte("Même genre"), 3);
    comboGenre->addItem(Texte("Autre genre"), 4);

    if (DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche()) {
        champ->AjouteModeRecherche(0, UniChaine(Texte("Filtrer")), UniChaine(Texte("Filtrer")));
        champ->AjouteModeRecherche(1, UniChaine(Texte("Champ lexical")), UniChaine(Texte("Champ lexical")));
        connect(champ, &DChampRecherche::SignalModeRechercheChangay, this, &FenRime::PriseChangeModeRecherche);
        if (champ->lineEdit())
            connect(champ->lineEdit(), &QLineEdit::textChanged, this, &FenRime::PriseChangeFiltre);
    }
    connect(&minuterieFiltre, &QTimer::timeout, this, [this] { PriseFiltre(true); });
    connect(entete, &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder ordre) { PriseTri(section, ordre, true); });
    connect(entete, &QHeaderView::sectionResized, this, [entete](int section, int, int nouvelle) {
        if (nouvelle < 80)
            entete->resizeSection(section, 80);
    });
    connect(vueRimes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenRime::PriseRimeSelectionnee);
    connect(vueRimes, &QAbstractItemView::doubleClicked, this, &FenRime::PriseRimeDoubleCliquee);
    connect(vueRimes, &QTreeView::expanded, this, &FenRime::PriseItemExpanded);
    connect(vueRimes, &QTreeView::collapsed, this, &FenRime::PriseItemCollapsed);
    connect(caseQuasiRimes, &QCheckBox::stateChanged, this, &FenRime::PriseQuasiRime);
    connect(caseRimesImparfaites, &QCheckBox::stateChanged, this, &FenRime::PriseRimeImparfaite);
    connect(comboCategories, &QComboBox::currentIndexChanged, this, &FenRime::PriseCategoriesRime);
    connect(comboSyllabes, &QComboBox::currentIndexChanged, this, &FenRime::PriseSyllabesRime);
    connect(comboVariantes, &QComboBox::currentIndexChanged, this, &FenRime::PriseVariantesRime);
    connect(curseurFrequence, &QSlider::valueChanged, this, &FenRime::PriseFrequenceRime);
    connect(comboGenre, &QComboBox::currentIndexChanged, this, &FenRime::PriseGenreRime);
    connect(caseFamille, &QCheckBox::stateChanged, this, &FenRime::PriseFamilleRime);
    connect(caseMultimot, &QCheckBox::stateChanged, this, &FenRime::PriseMultimot);
    connect(caseMarques, &QCheckBox::stateChanged, this, &FenRime::PriseMarqueeRime);
    connect(boutonPlusDOptions, &QPushButton::clicked, this, &FenRime::PriseBoutonPlusDOption);
    connect(afficheurDefs, &DAfficheurDefsOuLocs::SignalUrlChangay, this, [](QUrl const &) {});
    if (bibliotheque) {
        auto const unique = Qt::UniqueConnection;
        connect(vueRimes, &DTreeView::SignalZoomTactile, bibliotheque, &FenBibliotheque::SignalZoomTactile, unique);
        connect(this, &FenRime::SignalMotDoubleCliquay, bibliotheque, &FenBibliotheque::PriseChangeTaVedette, unique);
        connect(this, &FenRime::SignalMetsAJourListeRemplacement, bibliotheque,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenRime::SignalClavier, bibliotheque, &FenBibliotheque::PriseClavier, unique);
        connect(this, &FenRime::SignalRouletteZoom, bibliotheque, &FenBibliotheque::PriseZoomParLaRoulette, unique);
        connect(bibliotheque, &FenBibliotheque::SignalZoom, afficheurDefs, &DAfficheurDefsOuLocs::PriseZoom, unique);
        connect(bibliotheque, &FenModuleQt::SignalSauvegardeDeFenetre, this, &FenRime::PriseSauvegardeDeFenetre,
                unique);
        connect(bibliotheque, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenRime::PriseRetablissementDeFenetre, unique);
    }
    vueRimes->installEventFilter(this);
}

FenRime::~FenRime()
{
    if (ctrlRimes)
        ctrlRimes->MetsReceveur(nullptr);
}

ContextePerso *FenRime::DonneContextePerso() const
{
    CtrlBibliotheque *const b = bibliotheque ? bibliotheque->DonneCtrlBibliotheque() : nullptr;
    return b ? b->DonneContextePerso() : nullptr;
}

QString FenRime::TexteCardinalite(unsigned n)
{
    QString const modele = LocaliserPourApplicationPluriel(
        ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"), n);
    return QString(modele).replace(QStringLiteral("{1}"), UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n));
}

uint32_t FenRime::SeuilDePosition(int position)
{
    return position >= 0 && position <= 4 ? kSeuils[position] : kSeuils[5];
}

int FenRime::PositionDeSeuil(uint32_t seuil)
{
    // A threshold between two positions shows at the nearer lower one; one
    // above the last at the last.
    int position = 0;
    for (int i = 0; i < 6; ++i)
        if (kSeuils[i] <= seuil)
            position = i;
    return position;
}

OptionsTriRimes FenRime::TriPourColonne(OptionsTriRimes actuel, int colonne, int ordre)
{
    if (ordre == 0)
        actuel.sens = OptionsTriRimes::eSensTri(1);
    else if (ordre == 1)
        actuel.sens = OptionsTriRimes::eSensTri(2);
    int const critere = static_cast<int>(actuel.type);
    if (colonne == 0) {
        actuel.type = OptionsTriRimes::eTypeTri(3);
    } else if (colonne == 2) {
        actuel.type = OptionsTriRimes::eTypeTri(2);
    } else if (colonne == 1) {
        if (critere != 1 && critere != 4)
            actuel.type = OptionsTriRimes::eTypeTri(4);
        else if (ordre == 0)
            actuel.type = OptionsTriRimes::eTypeTri(critere == 4 ? 1 : 4);
    }
    return actuel;
}

void FenRime::MetsLecteur(std::shared_ptr<GestionnaireLecturePrononciation> lecteur)
{
    lecteurPrononciation = std::move(lecteur);
}

// ---- Binding ----

void FenRime::MetsTexteChampFiltre(QString const &texte)
{
    DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche();
    if (!champ || !champ->lineEdit())
        return;
    QSignalBlocker bloque(champ->lineEdit());
    champ->lineEdit()->setText(texte);
}

void FenRime::PrepareNouvelleRequete(CtrlDictionnaires *)
{
    // A new word starts with an empty filter text, as its field shows.
    filtre.texte = UniChaine();
    MetsTexteChampFiltre(QString());
    colonneTri = 2;
    ordreTri = 1;
    numerosReplies.clear();
    idRimeSelectionnee = UniChaine();
}

void FenRime::AssocieCtrl(CtrlDictionnaires *ctrl)
{
    if (auto *const rimes = dynamic_cast<CtrlRimes *>(ctrl)) {
        if (ctrlRimes && ctrlRimes != rimes)
            ctrlRimes->MetsReceveur(nullptr);
        ctrlRimes = rimes;
        ctrlRimes->MetsReceveur(this);
        MetsCtrlDefinitions(ctrlRimes->DonneCtrlDefinitions());
    }
    if (!ctrlRimes)
        return;
    ctrlRimes->RafraichisSiNecessaire();
    filtre.options = ctrlRimes->DonneFiltre();
    // A new state of the work starts on the frequency, most frequent first,
    // as a new word does.
    optionsTri = TriPourColonne(optionsTri, colonneTri, ordreTri);
    RemplisArbre();
    MetsOptionsDansWidgets();
    {
        QSignalBlocker bloque(vueRimes->header());
        vueRimes->header()->setSortIndicator(colonneTri, Qt::SortOrder(ordreTri));
    }
    if (!idRimeSelectionnee.EstVide())
        SelectionneRimeParId(idRimeSelectionnee);
    PriseRetablissementDeFenetre();
}

void FenRime::QuitteAffichage()
{
    afficheurDefs->PeutCacher();
    PriseSauvegardeDeFenetre();
}

bool FenRime::VerifieGeneration()
{
    if (!ctrlRimes)
        return false;
    if (listeConstruite && ctrlRimes->DonneGeneration() == generationListe)
        return false;
    RemplisArbre();
    return true;
}

MotRime *FenRime::MotDe(QModelIndex const &indexSource) const
{
    if (!indexSource.isValid() || !ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return nullptr;
    return resultats_ouvrages::DonnePointeurMot<MotRime>(indexSource.siblingAtColumn(0).data(kMot));
}

// ---- Building the list ----

void FenRime::RemplisArbre()
{
    if (!ctrlRimes)
        return;
    occupe = true;
    ++nbConstructions;
    ctrlRimes->MetsOptionsTri(optionsTri);
    StructureRimes const *const structure = ctrlRimes->DonneStructure();
    generationListe = ctrlRimes->DonneGeneration();
    listeConstruite = true;
    // Built apart, then put in at once: one reset of the view per rebuild.
    std::vector<QList<QStandardItem *>> rangees;
    itemsGroupes.clear();
    itemsPlus.clear();
    itemsSpeciaux.clear();
    numeroItemSuivant = 1;
    if (structure) {
        for (GroupeRimes *groupe : structure->PreteGroupesRimes()) {
            if (!groupe)
                continue;
            QStandardItem *const entete = NouvelItem(kTypeGroupe);
            entete->setData(QVariant::fromValue(groupe), kGroupe);
            entete->setData(false, kComplet);
            entete->setData(numeroItemSuivant++, kNumero);
            entete->setData(true, kRetenu);
            for (MotRime *mot : groupe->PreteMotsRimes()) {
                if (!mot)
                    continue;
                QStandardItem *const cellule = NouvelItem(kTypeMot);
                QStandardItem *const transcription = NouvelItem(kTypeTranscription);
                QStandardItem *const frequence = NouvelItem(kTypeFrequence);
                for (QStandardItem *i : {cellule, transcription, frequence}) {
                    i->setData(QVariant::fromValue(mot), kMot);
                    i->setData(QVariant::fromValue(groupe), kGroupe);
                    i->setData(false, kComplet);
                }
                cellule->setData(false, kDevoile);
                cellule->setData(numeroItemSuivant++, kNumero);
                frequence->setData(0, kFrequence);
                entete->appendRow({cellule, transcription, frequence});
            }
            if (groupe->PreteMotsRimes().size() > static_cast<std::size_t>(kLimiteGroupe)) {
                QStandardItem *const plus = NouvelItem(kTypePlus);
                plus->setData(false, kDevoile);
                plus->setData(numeroItemSuivant++, kNumero);
                plus->setForeground(QColor(0x80, 0x80, 0x80));
                entete->appendRow(plus);
                itemsPlus[entete] = plus;
            }
            itemsGroupes << entete;
            rangees.push_back({entete});
        }
        if (structure->APlusDeResultats()) {
            QStandardItem *const plus = NouvelItem(kTypePlusDeResultats);
            plus->setData(Texte("Plus de résultats…"), kTexte);
            plus->setText(Texte("Plus de résultats…"));
            itemsSpeciaux << plus;
            rangees.push_back({plus});
        }
        QStandardItem *const autres = NouvelItem(kTypeAutresOptions);
        QString const texteAutres = QString(UniChaine(TraduisPourApplication(
            "Modifier les options de filtre pourrait générer\u00A0plus\u00A0de\u00A0résultats.",
            "Mettre des espaces insécables entre les trois derniers mots")));
        autres->setData(texteAutres, kTexte);
        autres->setText(texteAutres);
        itemsSpeciaux << autres;
        rangees.push_back({autres});
    } else if (!ctrlRimes->ASelection() && ctrlRimes->EstAccesControle()) {
        QStandardItem *const reglages = NouvelItem(kTypeReglages);
        reglages->setText(Texte("Accéder aux réglages…"));
        itemsSpeciaux << reglages;
        rangees.push_back({reglages});
    }
    modeleRimes->clear();
    modeleRimes->setColumnCount(3);
    for (QList<QStandardItem *> const &r : rangees)
        modeleRimes->appendRow(r);
    ContextePerso const *const contexte = DonneContextePerso();
    eLangue const langue = ctrlRimes->DonneLangue();
    modeleRimes->setHorizontalHeaderLabels(
        {QString(ctrlRimes->DonneTitrePage(UniChaine(), false)),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteTranscription(*contexte, langue)) : QString(),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteFrequence(*contexte, langue)) : QString()});
    vueRimes->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    occupe = false;
    RemplisOptions();
    PriseFiltre(false);
    AppliqueDepliement();
}

void FenRime::AppliqueDepliement()
{
    // Every group shows its words, but those the user folded, which stay
    // folded across the rebuilds of the same structure (matched by serial
    // number: a sort moves words only inside their group).
    QSignalBlocker bloque(vueRimes);
    for (QStandardItem *g : itemsGroupes) {
        QModelIndex const vu = proxyRimes->mapFromSource(g->index());
        if (!vu.isValid())
            continue;
        bool const replie =
            std::find(numerosReplies.begin(), numerosReplies.end(), g->data(kNumero).toInt()) != numerosReplies.end();
        vueRimes->setExpanded(vu, !replie);
    }
}

void FenRime::CompleteDonneesItems()
{
    if (!ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return;
    for (QStandardItem *groupe : itemsGroupes) {
        auto *const g = resultats_ouvrages::DonnePointeurMot<GroupeRimes>(groupe->data(kGroupe));
        if (!g)
            continue;
        if (!groupe->data(kComplet).toBool()) {
            QString const rime = QString(ctrlRimes->DonneChaineRimeGroupe(*g));
            QString const titre = QString(g->DonneTitreGroupe());
            QString const compte = groupe->data(kCompte).toString();
            groupe->setText(QStringLiteral("%1 (%2) %3").arg(rime, compte, titre).trimmed());
            groupe->setData(QStringLiteral("<b>%1</b> (%2) %3").arg(rime.toHtmlEscaped(), compte, titre.toHtmlEscaped()),
                            kTexte);
            groupe->setData(groupe->text(), kTexteSimple);
            groupe->setData(true, kComplet);
        }
        for (int r = 0; r < groupe->rowCount(); ++r) {
            QStandardItem *const cellule = groupe->child(r, 0);
            if (!cellule || cellule->data(kType).toInt() != kTypeMot || cellule->data(kComplet).toBool())
                continue;
            auto *const mot = resultats_ouvrages::DonnePointeurMot<MotRime>(cellule->data(kMot));
            if (!mot)
                continue;
            UniChaine const texte = mot->DonneChaineMot();
            cellule->setText(QString(texte));
            cellule->setData(QString(texte), kTexteSimple);
            cellule->setData(TexteTri(texte), kTri);
            cellule->setData(QStringLiteral("%1<span style=\"color: rgb(128, 128, 128);\">%2</span>")
                                 .arg(QString(texte).toHtmlEscaped(),
                                      (QStringLiteral(" ") + QString(mot->DonneChaineCateg())).toHtmlEscaped()),
                             kTexte);
            cellule->setData(QString(texte) + QStringLiteral(", ") + QString(mot->DonneChaineCategLongue()),
                             Qt::AccessibleTextRole);
            cellule->setData(true, kComplet);
            if (QStandardItem *const t = groupe->child(r, 1)) {
                t->setText(QString(ctrlRimes->DonneTranscriptionMotRime(*mot)));
                t->setData(t->text(), kTexteSimple);
                t->setData(ctrlRimes->AFichierAudio(*mot), kAudio);
                t->setData(true, kComplet);
            }
            if (QStandardItem *const f = groupe->child(r, 2)) {
                int32_t const frequence = mot->DonneFrequence();
                f->setData(frequence < 0 ? 0 : frequence, kFrequence);
                // No frequence shows no number.
                f->setText(frequence < 0 ? QString() : QString::number(frequence));
                f->setData(true, kComplet);
            }
        }
    }
}

// ---- Filtering ----

unsigned FenRime::AppliqueFiltre(QStandardItem *item, FiltreRimes const &f, bool toutMontrer, bool garde)
{
    unsigned resultat = 0;
    unsigned enfantsRetenus = 0;
    item->setData(0u, kNbMots);
    item->setData(0u, kNbEnfants);
    bool sousArbreRetenu = false;
    for (int r = 0; r < item->rowCount(); ++r) {
        QStandardItem *const enfant = item->child(r, 0);
        if (!enfant)
            continue;
        unsigned const n = AppliqueFiltre(enfant, f, toutMontrer, false);
        if (n > 0) {
            sousArbreRetenu = true;
            resultat += n;
            item->setData(resultat, kNbMots);
            item->setData(++enfantsRetenus, kNbEnfants);
        }
    }
    int const type = item->data(kType).toInt();
    if (type == kTypeGroupe) {
        item->setData(QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), enfantsRetenus)),
                      kCompte);
        item->setData(false, kComplet);
    }
    bool retenu = false;
    bool montre = true;
    QStandardItem *const parent = item->parent();
    unsigned const avant = parent ? parent->data(kNbEnfants).toUInt() : 0;
    if (type == kTypeMot) {
        auto *const mot = resultats_ouvrages::DonnePointeurMot<MotRime>(item->data(kMot));
        auto *const groupe = resultats_ouvrages::DonnePointeurMot<GroupeRimes>(item->data(kGroupe));
        ContextePerso const *const contexte = DonneContextePerso();
        if (mot && groupe && contexte && ctrlRimes)
            retenu = ctrlRimes->MotRimePasseFiltre(*contexte, mot->DonneChaineMot(), *mot, *groupe, f);
        if (retenu) {
            montre = avant < static_cast<unsigned>(kLimiteGroupe) || toutMontrer ||
                     (parent && parent->data(kDevoile).toBool());
            ++resultat;
        }
    } else if (type == kTypePlus) {
        // Counted after every word of the group, the "more" row last.
        if (avant == static_cast<unsigned>(kLimiteGroupe) + 1 && !toutMontrer && parent) {
            AppliqueFiltre(parent, f, true, false);
            return resultat;
        }
        if (avant > static_cast<unsigned>(kLimiteGroupe) + 1) {
            retenu = true;
            bool const devoile = parent && parent->data(kDevoile).toBool();
            QString const modele = devoile ? Texte("Montrer les {1} premiers") : Texte("et {1} autres...");
            item->setText(QString(modele).replace(
                QStringLiteral("{1}"), QString::number(devoile ? kLimiteGroupe : avant - kLimiteGroupe)));
            item->setData(item->text(), kTexte);
        }
    } else if (type == kTypePlusDeResultats || type == kTypeAutresOptions || type == kTypeReglages) {
        retenu = true;
    } else {
        retenu = sousArbreRetenu;
    }
    if (!garde) {
        item->setData(retenu || sousArbreRetenu, kRetenu);
        item->setData(montre, kMontre);
    }
    if (type == kTypePlusDeResultats || type == kTypeReglages) {
        item->setData(true, kRetenu);
        item->setData(true, kMontre);
    } else if (type == kTypeAutresOptions) {
        item->setData(montreLignesType7, kRetenu);
        item->setData(montreLignesType7, kMontre);
    }
    return resultat;
}

void FenRime::PriseFiltre(bool reselectionne)
{
    if (!ctrlRimes || occupe)
        return;
    // The structure may have been replaced since the rows were made: their
    // engine pointers are read only after a rebuild.
    if (VerifieGeneration())
        return;
    if (filtre.modeRecherche == 1 && !ctrlRimes->DonneMotsChampLexical().empty()) {
        filtre.options.champLexicalSeulement = true;
        ctrlRimes->AppliqueChampLexical();
    } else {
        filtre.options.champLexicalSeulement = false;
    }
    if (VerifieGeneration())
        return;
    QItemSelectionModel *const selection = vueRimes->selectionModel();
    QPersistentModelIndex const courant = proxyRimes->mapToSource(vueRimes->currentIndex());
    UniChaine const id = idRimeSelectionnee;
    {
        QSignalBlocker bloque(selection);
        selection->clearCurrentIndex();
        selection->clearSelection();
    }
    ctrlRimes->MetsFiltre(filtre.options);
    proxyRimes->setDynamicSortFilter(false);
    unsigned total = 0;
    for (int r = 0; r < modeleRimes->rowCount(); ++r)
        if (QStandardItem *const item = modeleRimes->item(r, 0))
            total += AppliqueFiltre(item, filtre, false, false);
    proxyRimes->setDynamicSortFilter(true);
    proxyRimes->invalidate();
    CompleteDonneesItems();
    texteCardinalite = filtre.EstVide() ? QString() : TexteCardinalite(total);
    barreDeFiltre->MetsTexteCardinalitay(UniChaine(texteCardinalite));
    AppliqueDepliement();
    EtendItemsPlus();
    if (reselectionne && !id.EstVide() && SelectionneRimeParId(id)) {
        // Selected again.
    } else if (reselectionne && courant.isValid() && proxyRimes->mapFromSource(courant).isValid()) {
        selection->setCurrentIndex(proxyRimes->mapFromSource(courant),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        SelectionnePremiereRime();
    }
    RemplisComptes();
}

void FenRime::EtendItemsPlus()
{
    for (auto const &[groupe, plus] : itemsPlus) {
        QModelIndex const i = proxyRimes->mapFromSource(plus->index());
        if (i.isValid())
            vueRimes->setFirstColumnSpanned(i.row(), i.parent(), true);
    }
    for (QStandardItem *s : itemsSpeciaux) {
        QModelIndex const i = proxyRimes->mapFromSource(s->index());
        if (i.isValid())
            vueRimes->setFirstColumnSpanned(i.row(), i.parent(), true);
    }
}

void FenRime::MetsDevoilement(QStandardItem *groupe, bool devoile)
{
    if (!groupe || groupe->data(kType).toInt() != kTypeGroupe)
        return;
    groupe->setData(devoile, kDevoile);
    AppliqueFiltre(groupe, filtre, false, false);
    proxyRimes->invalidate();
    EtendItemsPlus();
}

void FenRime::PriseChangeFiltre()
{
    DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche();
    QString const texte = champ && champ->lineEdit() ? champ->lineEdit()->text() : QString();
    if (filtre.modeRecherche == 0) {
        filtre.texte = UniChaine(texte);
    } else if (ctrlRimes && !texte.trimmed().isEmpty()) {
        ctrlRimes->LanceRechercheALaFrappe(UniChaine(texte), ctrlRimes->DonneOptionsRechercheALaFrappe(UniChaine(texte)));
    }
    DemarreFiltre();
}

void FenRime::PriseChangeModeRecherche(int mode)
{
    if (mode == 0) {
        filtre.options.champLexicalSeulement = false;
        filtre.modeRecherche = 0;
        filtre.texte = UniChaine();
        if (ctrlRimes)
            ctrlRimes->VideChampLexical();
    } else if (mode == 1) {
        filtre.modeRecherche = 1;
    }
    DemarreFiltre();
}

void FenRime::ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats)
{
    // The first proposition that is a word of the dictionary restricts the
    // rhymes to its lexical field.
    if (!ctrlRimes || filtre.modeRecherche != 1)
        return;
    for (auto const &r : resultats) {
        if (!r || !r->motResultat)
            continue;
        UniChaine const fragment = r->motResultat->DonneFragmentEncoday(false);
        if (fragment.EstVide())
            continue;
        ctrlRimes->AjouteFragmentChampLexical(fragment);
        if (DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche(); champ && champ->lineEdit()) {
            QSignalBlocker bloque(champ->lineEdit());
            champ->lineEdit()->clear();
        }
        DemarreFiltre();
        return;
    }
}

// ---- Sorting ----

void FenRime::PriseTri(int colonne, Qt::SortOrder ordre, bool reselectionne)
{
    if (!ctrlRimes)
        return;
    UniChaine const id = idRimeSelectionnee;
    colonneTri = colonne;
    ordreTri = static_cast<int>(ordre);
    optionsTri = TriPourColonne(optionsTri, colonne, static_cast<int>(ordre));
    RemplisArbre();
    if (reselectionne && !id.EstVide())
        SelectionneRimeParId(id);
}

// ---- Option lists ----

void FenRime::RemplisOptions()
{
    if (!ctrlRimes)
        return;
    occupe = true;
    comboVariantes->clear();
    for (auto const &[cle, texte] : ctrlRimes->DonneVariantesPrononciation())
        comboVariantes->addItem(QStringLiteral("[%1]").arg(QString(texte)), QString(cle));
    int const i = comboVariantes->findData(QString(ctrlRimes->DonneVariantePrononciation()));
    comboVariantes->setCurrentIndex(i < 0 ? 0 : i);
    occupe = false;
}

void FenRime::RemplisComptes()
{
    if (!ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return;
    ctrlRimes->VideComptes();
    StructureRimes const *const structure = ctrlRimes->DonneStructure();
    if (structure)
        for (GroupeRimes const *g : structure->PreteGroupesRimes())
            if (g)
                for (MotRime const *m : g->PreteMotsRimes())
                    if (m)
                        ctrlRimes->CompteMotRime(*m, *g);
    occupe = true;
    comboCategories->clear();
    comboCategories->addItem(QStringLiteral("%1 (%2)")
                                 .arg(Texte("Toutes les catégories"))
                                 .arg(ctrlRimes->DonneTotalCategories()),
                             QString());
    for (auto const &[categorie, nombre] : ctrlRimes->DonneComptesCategories())
        comboCategories->addItem(QStringLiteral("%1 (%2)").arg(QString(categorie)).arg(nombre), QString(categorie));
    MetsCombo(comboCategories, QString(filtre.options.categorie));
    comboSyllabes->clear();
    int tous = 0;
    for (auto const &[n, nombre] : ctrlRimes->DonneComptesSyllabes())
        tous += nombre;
    comboSyllabes->addItem(QStringLiteral("%1 (%2)").arg(Texte("Toutes")).arg(tous), 0);
    for (auto const &[n, nombre] : ctrlRimes->DonneComptesSyllabes())
        comboSyllabes->addItem(QStringLiteral("%1 (%2)").arg(n).arg(nombre), n);
    MetsCombo(comboSyllabes, static_cast<int>(filtre.options.nbSyllabes));
    occupe = false;
}

void FenRime::MetsCombo(QComboBox *combo, QVariant const &donnee)
{
    int const i = combo->findData(donnee);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return;
    }
    // A choice the counts no longer list stays shown, with no count.
    combo->addItem(donnee.toString(), donnee);
    combo->setCurrentIndex(combo->count() - 1);
}

void FenRime::MetsOptionsDansWidgets()
{
    occupe = true;
    OptionsFiltreRimes const &o = filtre.options;
    caseQuasiRimes->setChecked(o.drapeauDebut);
    caseRimesImparfaites->setChecked(o.rimesImparfaites);
    curseurFrequence->setValue(PositionDeSeuil(o.frequenceMinimale));
    int const genre = comboGenre->findData(static_cast<int>(o.genre));
    comboGenre->setCurrentIndex(genre < 0 ? 0 : genre);
    caseFamille->setChecked(o.memeFamillePermise);
    caseMultimot->setChecked(o.multiMotsPermis);
    caseMarques->setChecked(o.marquesPermises);
    occupe = false;
}

void FenRime::PriseQuasiRime(int etat)
{
    if (occupe)
        return;
    if (etat == 0) {
        filtre.options.drapeauDebut = false;
    } else if (etat == 1 || etat == 2) {
        // Added to the structure once: a state restored with the box ticked
        // ticks it again, and the groups must not come twice.
        if (ctrlRimes && ctrlRimes->DonneStructure() && !ctrlRimes->DonneStructure()->ContientQuasiRimes()) {
            UniChaine const id = idRimeSelectionnee;
            ctrlRimes->AjouteQuasiRimesDansStructure({});
            filtre.options.drapeauDebut = true;
            RemplisArbre();
            if (!id.EstVide())
                SelectionneRimeParId(id);
        }
        filtre.options.drapeauDebut = true;
    }
    DemarreFiltre();
}

void FenRime::PriseRimeImparfaite(int etat)
{
    if (occupe)
        return;
    filtre.options.rimesImparfaites = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseCategoriesRime(int index)
{
    if (occupe)
        return;
    filtre.options.categorie = UniChaine(comboCategories->itemData(index).toString());
    DemarreFiltre();
}

void FenRime::PriseSyllabesRime(int index)
{
    if (occupe)
        return;
    filtre.options.nbSyllabes = static_cast<uint32_t>(std::max(0, comboSyllabes->itemData(index).toInt()));
    if (ctrlRimes)
        ctrlRimes->MetsFiltre(filtre.options);
    for (QStandardItem *g : itemsGroupes) {
        g->setData(false, kComplet);
        for (int r = 0; r < g->rowCount(); ++r)
            if (QStandardItem *const c = g->child(r, 0))
                c->setData(false, kComplet);
    }
    DemarreFiltre();
}

void FenRime::PriseVariantesRime(int index)
{
    if (occupe || !ctrlRimes || index < 0)
        return;
    UniChaine const variante(comboVariantes->itemData(index).toString());
    if (variante == ctrlRimes->DonneVariantePrononciation())
        return;
    ctrlRimes->MetsFiltre(filtre.options);
    ctrlRimes->MetsVariantePrononciation(variante);
    RemplisArbre();
}

void FenRime::PriseFrequenceRime(int valeur)
{
    if (occupe)
        return;
    filtre.options.frequenceMinimale = SeuilDePosition(valeur);
    DemarreFiltre();
}

void FenRime::PriseGenreRime(int index)
{
    if (occupe)
        return;
    filtre.options.genre = OptionsFiltreRimes::eGenreRime(comboGenre->itemData(index).toInt());
    DemarreFiltre();
}

void FenRime::PriseFamilleRime(int etat)
{
    if (occupe)
        return;
    filtre.options.memeFamillePermise = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseMultimot(int etat)
{
    if (occupe)
        return;
    filtre.options.multiMotsPermis = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseMarqueeRime(int etat)
{
    if (occupe)
        return;
    filtre.options.marquesPermises = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseBoutonPlusDOption()
{
    bool const montre = !plusDOptions;
    for (QWidget *w : {static_cast<QWidget *>(comboGenre), static_cast<QWidget *>(caseMultimot),
                       static_cast<QWidget *>(caseFamille), static_cast<QWidget *>(caseMarques)}) {
        bool visible = montre;
        if (w == comboGenre && ctrlRimes && ctrlRimes->DonneLangue() != eLangue::Francais)
            visible = false;
        int rangee = 0, colonne = 0, h = 0, l = 0;
        grilleOptions->getItemPosition(grilleOptions->indexOf(w), &rangee, &colonne, &h, &l);
        if (QLayoutItem *const e = grilleOptions->itemAtPosition(rangee, 0); e && e->widget())
            e->widget()->setVisible(visible);
        w->setVisible(visible);
    }
    boutonPlusDOptions->setText(montre ? Texte("Moins d’options") : Texte("Plus d’options"));
    plusDOptions = montre;
}

// ---- Selection ----

QModelIndex FenRime::PremiereRime() const
{
    for (int r = 0; r < proxyRimes->rowCount(); ++r) {
        QModelIndex const groupe = proxyRimes->index(r, 0);
        if (proxyRimes->rowCount(groupe) > 0) {
            QModelIndex const premier = proxyRimes->index(0, 0, groupe);
            if (premier.data(kType).toInt() == kTypeMot)
                return premier;
        }
    }
    return QModelIndex();
}

void FenRime::SelectionnePremiereRime()
{
    QModelIndex const premier = PremiereRime();
    if (premier.isValid())
        vueRimes->selectionModel()->setCurrentIndex(premier,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool FenRime::SelectionneRimeParId(UniChaine const &id)
{
    if (id.EstVide())
        return false;
    for (QStandardItem *groupe : itemsGroupes) {
        for (int r = 0; r < groupe->rowCount(); ++r) {
            QStandardItem *const cellule = groupe->child(r, 0);
            MotRime *const mot = cellule ? MotDe(cellule->index()) : nullptr;
            if (!mot || mot->DonneID() != id)
                continue;
            QModelIndex vu = proxyRimes->mapFromSource(cellule->index());
            if (!vu.isValid() && cellule->data(kRetenu).toBool()) {
                // Cut by its group's limit: the group is unveiled.
                MetsDevoilement(groupe, true);
                vu = proxyRimes->mapFromSource(cellule->index());
            }
            if (!vu.isValid())
                return false;
            vueRimes->expand(vu.parent());
            vueRimes->selectionModel()->setCurrentIndex(vu, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

void FenRime::PriseRimeSelectionnee(QItemSelection const &selection, QItemSelection const &)
{
    if (!ctrlRimes || selection.isEmpty() || selection.indexes().isEmpty())
        return;
    QModelIndex const vu = selection.indexes().first();
    QModelIndex const source = proxyRimes->mapToSource(vu);
    int const type = source.data(kType).toInt();
    if (type == kTypePlus) {
        // The "more" row unveils or folds its group.
        QStandardItem *const groupe = modeleRimes->itemFromIndex(source.parent());
        MetsDevoilement(groupe, groupe && !groupe->data(kDevoile).toBool());
        return;
    }
    if (type == kTypePlusDeResultats) {
        montreLignesType7 = true;
        // The window's options go back to the controller at each filtering:
        // they must ask for every result too.
        filtre.options.drapeauFin = true;
        ctrlRimes->MetsFiltre(filtre.options);
        ctrlRimes->AfficheTousLesResultats({});
        RemplisArbre();
        montreLignesType7 = false;
        return;
    }
    MotRime *const mot = MotDe(source);
    if (!mot)
        return;
    idRimeSelectionnee = mot->DonneID();
    ctrlRimes->MetsIdRime(idRimeSelectionnee);
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        ctrlRimes->DonneMotResultatPourFragment(mot->DonneFragmentEncoday()));
    ctrlRimes->MetsListeMots(resultat.get(), mot->DonneChaineMot(), UniChaine(), 0);
    afficheurDefs->MetsARafraichir(true);
    afficheurDefs->MetsAJourContenu();
    emit SignalMetsAJourListeRemplacement(ctrlRimes);
}

void FenRime::JoueSelection(bool avecVedette)
{
    if (!ctrlRimes || !ctrlRimes->PeutJouerAudio())
        return;
    MotRime *const mot = MotDe(proxyRimes->mapToSource(vueRimes->currentIndex()));
    if (!mot)
        return;
    derniersFichiersLus.clear();
    for (UniChaine const &f : ctrlRimes->DonneFichiersAudio(*mot, avecVedette, true))
        derniersFichiersLus << QString(f);
    if (!lecteurPrononciation)
        lecteurPrononciation = std::make_shared<GestionnaireLecturePrononciation>();
    lecteurPrononciation->ArreteLecture();
    for (QString const &f : derniersFichiersLus)
        lecteurPrononciation->AjouteFichierALire(f);
    lecteurPrononciation->DemarreLecture();
}

void FenRime::PriseRimeDoubleCliquee(QModelIndex const &index)
{
    QModelIndex const source = proxyRimes->mapToSource(index);
    if (source.column() == 1) {
        JoueSelection((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        return;
    }
    MotRime *const mot = MotDe(source);
    if (!mot || !ctrlRimes)
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        ctrlRimes->DonneMotResultatPourFragment(mot->DonneFragmentEncoday()));
    if (!resultat)
        return;
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    emit SignalMotDoubleCliquay(resultat.get(), touches & Qt::AltModifier, touches & Qt::ControlModifier,
                                touches & Qt::ShiftModifier, true);
}

void FenRime::PriseItemExpanded(QModelIndex const &index)
{
    int const numero = proxyRimes->mapToSource(index).data(kNumero).toInt();
    numerosReplies.erase(std::remove(numerosReplies.begin(), numerosReplies.end(), numero), numerosReplies.end());
}

void FenRime::PriseItemCollapsed(QModelIndex const &index)
{
    QModelIndex const source = proxyRimes->mapToSource(index);
    int const numero = source.data(kNumero).toInt();
    if (std::find(numerosReplies.begin(), numerosReplies.end(), numero) == numerosReplies.end())
        numerosReplies.push_back(numero);
    if (QStandardItem *const groupe = modeleRimes->itemFromIndex(source); groupe && groupe->data(kDevoile).toBool())
        MetsDevoilement(groupe, false);
}

// ---- States ----

void FenRime::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    auto *const rimes = dynamic_cast<EtatRimes *>(etat);
    if (!rimes)
        return;
    rimes->colonneTri = colonneTri;
    rimes->ordreTri = ordreTri;
    rimes->modeRecherche = filtre.modeRecherche;
    rimes->ChaineRecherche = filtre.texte;
    rimes->idRime = idRimeSelectionnee;
    // Folded groups are kept as 0; the others show their words.
    auto devoilement = std::make_shared<EtatRimes::EtatsDevoilement>();
    for (int numero : numerosReplies)
        (*devoilement)[numero] = 0;
    rimes->etatsDevoilement = std::move(devoilement);
    rimes->memorisayParFenetre = true;
}

void FenRime::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl)
{
    auto const *const rimes = dynamic_cast<EtatRimes const *>(etat);
    if (!rimes)
        return;
    if (auto *const c = dynamic_cast<CtrlRimes *>(ctrl))
        ctrlRimes = c;
    // A state the window never filled keeps the window's own sort (the
    // frequency, most frequent first), not the state's defaults.
    if (rimes->memorisayParFenetre) {
        colonneTri = rimes->colonneTri;
        ordreTri = rimes->ordreTri;
    } else {
        colonneTri = 2;
        ordreTri = 1;
    }
    filtre.modeRecherche = rimes->modeRecherche == 1 ? 1 : 0;
    filtre.texte = filtre.modeRecherche == 0 ? rimes->ChaineRecherche : UniChaine();
    MetsTexteChampFiltre(QString(filtre.texte));
    idRimeSelectionnee = rimes->idRime;
    numerosReplies.clear();
    if (rimes->etatsDevoilement)
        for (auto const &[numero, deplie] : *rimes->etatsDevoilement)
            if (!deplie)
                numerosReplies.push_back(numero);
    optionsTri = OptionsTriRimes();
    if (ctrlRimes) {
        // The controller refreshes first; the list is then built on the
        // structure it holds now, never on the rows of the one before.
        ctrlRimes->RafraichisSiNecessaire();
        filtre.options = ctrlRimes->DonneFiltre();
        optionsTri = TriPourColonne(optionsTri, colonneTri, ordreTri);
        RemplisArbre();
        MetsOptionsDansWidgets();
        if (!idRimeSelectionnee.EstVide())
            SelectionneRimeParId(idRimeSelectionnee);
    }
}

// ---- The rest of the work ----

UniChaine FenRime::DonneSelection()
{
    MotRime *const mot = MotDe(proxyRimes->mapToSource(vueRimes->currentIndex()));
    return mot ? mot->DonneChaineMot() : UniChaine();
}

void FenRime::MetsCtrlDefinitions(CtrlDictionnaires *c)
{
    auto *const definitions = dynamic_cast<CtrlDefinitionsLocutions *>(c);
    afficheurDefs->MetsSource(definitions);
    definitionsOntCtrl = definitions != nullptr;
    if (definitions)
        definitions->MetsModeListe(true);
}

bool FenRime::ACtrlDefinitions(CtrlDictionnaires *)
{
    return definitionsOntCtrl && afficheurDefs->DonneSource() != nullptr;
}

void FenRime::OublieCtrlDefinitions(CtrlDictionnaires *c)
{
    if (c && c == afficheurDefs->DonneSource()) {
        afficheurDefs->MetsARafraichir(true);
        afficheurDefs->MetsAJourContenu();
    }
}

void FenRime::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeListe(DonneContextePerso(), imprimante, vueRimes, Imprimante::kListeOuvrage, 2);
}

void FenRime::MetsFocus(Qt::FocusReason raison)
{
    vueRimes->setFocus(raison);
}

void FenRime::PriseSauvegardeDeFenetre()
{
    PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateur->saveState());
}

void FenRime::PriseRetablissementDeFenetre()
{
    QByteArray const etat =
        PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()).toByteArray();
    if (etat.isEmpty() || !separateur->restoreState(etat)) {
        int const largeur = width();
        separateur->setSizes({static_cast<int>(std::lround(0.6 * largeur)),
                              static_cast<int>(std::lround(0.4 * largeur))});
    }
    panneauSecondaire->setVisible(panneauSecondaireVisible);
}

bool FenRime::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == vueRimes && evenement->type() == QEvent::KeyPress) {
        auto *const touche = static_cast<QKeyEvent *>(evenement);
        if (touche->key() == Qt::Key_Space) {
            JoueSelection((touche->modifiers() & Qt::ShiftModifier) != 0);
            return true;
        }
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            PriseRimeDoubleCliquee(vueRimes->currentIndex());
            return true;
        }
    }
    return OuvrageAbstrait::eventFilter(objet, evenement);
}
