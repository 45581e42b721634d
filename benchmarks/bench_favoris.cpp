// The favourites, model and window, on a favourites file of 10,000 real words
// (Debian's wfrench and wamerican, some with a fragment), searches and guide
// articles in 50 lists, each contender beside a plain Qt or standard library
// peer in the same run (MesureAlternee):
// - loading (CtrlFavoris::ChargeDonnees into a new controller) beside
//   QJsonDocument::fromJson of the same bytes with a walk of every value
//   (target: at most 3, the controller builds the items);
// - saving (CtrlFavoris::DonneJson) beside QJsonDocument::toJson(Compact) of
//   the same content (target: at most 2);
// - EstFavori of a favourite absent from all 10,000, the test a menu makes
//   when it opens, beside std::find_if over a vector of the same word keys
//   (target: at most 2);
// - removing 1,000 favourites, one in ten, from a list of 10,000
//   (RetireFavoris, the list given back untimed) beside std::erase_if over the
//   same 10,000 word keys with a std::unordered_set of the 1,000 removed
//   (no target set), the window hidden meanwhile, as it is not rebuilt then.
// The window, offscreen, over a controller on a file of its own whose user
// list "Grande liste" holds 10,000 favourites among 49 lists of 20:
// - making that list current (the tree's current entry changed as a click
//   does: rows, header, "..." menu) and painting the visible rows, beside a
//   QListView over a QStandardItemModel of the same 10,000 rows' texts, made
//   and set, then painted (target: at most 1.5); both views lay out their
//   rows before the grab, as the event loop does before the user sees them,
//   and the peer's rows are of one size like the window's;
// - the rebuild after a change notification (RafraichisTout, the big list
//   current) beside rebuilding a QStandardItemModel tree of the same entries,
//   the current list's favourites under their entry (target: at most 2);
// - pasting 1,000 favourites into that list (parse, adds, rebuild,
//   reselection; the save only marked: it is written shortly after, its text
//   on this thread, the saving measure above, and its bytes on a worker)
//   beside QJsonDocument::fromJson of the same payload plus one
//   QStandardItemModel append of 1,000 rows (target: at most 5).
// The guides' history holds 200 articles read; the dictionaries' history is
// empty (its states are titled through an engine context the run has not):
// the reference tree holds the same 200 entries.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMimeData>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include "MesureAlternee.h"
#include "RapportTemps.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatGuides.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"

namespace {

constexpr int kNbFavoris = 10000;
constexpr int kNbListes = 50;
constexpr int kNbColles = 1000;
constexpr int kNbPetites = 20;
constexpr int kNbEtats = 200;

std::vector<std::string> Mots(char const *chemin, std::size_t nombre)
{
    std::vector<std::string> mots;
    std::ifstream fichier(chemin);
    std::string ligne;
    while (mots.size() < nombre && std::getline(fichier, ligne))
        if (!ligne.empty() && ligne.find('\'') == std::string::npos)
            mots.push_back(ligne);
    return mots;
}

// A word favourite as the dictionaries make one: identifier, spelling,
// categories and work.
FavoriPtr Mot(std::string const &graphie, eLangue langue, bool fragment)
{
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->langue = langue;
    mot->type = kFavoriMot;
    UniChaine const texte(QString::fromUtf8(graphie));
    mot->idMot = UniChaine(QStringLiteral("m:") + QString::fromUtf8(graphie));
    mot->graphie = texte;
    mot->categCourte = UniChaine(u"n. m.");
    mot->categLongue = UniChaine(u"nom masculin");
    mot->chaineOuvrage = UniChaine(u"Définitions");
    mot->ouvrage = 1;
    if (fragment)
        mot->fragment = UniChaine(u"sens-2");
    return mot;
}

struct Donnees {
    // The model's file: 10,000 favourites in 50 lists.
    QByteArray fichier;
    std::unique_ptr<CtrlFavoris> modele;
    std::vector<UniChaine> cles;
    FavoriPtr absent;
    // A controller without a file whose one list holds 10,000 words, and
    // the 1,000 removed from it.
    std::unique_ptr<CtrlFavoris> retraits;
    std::vector<FavoriPtr> liste, retires;
    std::vector<std::u16string> clesListe, clesRetirees;

    // The window's file, controller and payload.
    QTemporaryDir dossier;
    std::unique_ptr<CtrlFavoris> ctrl;
    FenFavorisQt *fenetre = nullptr;
    std::vector<FavoriPtr> grande;
    QByteArray collage;
    std::string erreur;
};

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        std::vector<std::string> const francais = Mots("/usr/share/dict/french", kNbFavoris + kNbColles + 10);
        std::vector<std::string> const anglais = Mots("/usr/share/dict/american-english", kNbFavoris);
        if (francais.size() < kNbFavoris + kNbColles + 10 || anglais.size() < kNbFavoris) {
            donnees->erreur = "/usr/share/dict/french (wfrench) or american-english (wamerican) is missing";
            return donnees;
        }
        // The model: 40 lists of words and searches in both languages, 10 of
        // guide articles, 200 favourites each.
        {
            CtrlFavoris ctrl(nullptr, nullptr);
            int n = 0;
            for (int l = 0; l < kNbListes; ++l) {
                bool const articles = l >= 40;
                eLangue const langue = l % 2 == 0 ? eLangue::Francais : eLangue::Anglais;
                CtrlFavoris::ListeFavorisPtr const liste =
                    ctrl.AjouteListe(langue, UniChaine(QStringLiteral("Liste %1").arg(l)), articles ? 1 : 0);
                if (!liste) {
                    donnees->erreur = "a list could not be made";
                    return donnees;
                }
                for (int i = 0; i < kNbFavoris / kNbListes; ++i, ++n) {
                    std::string const &mot =
                        langue == eLangue::Francais ? francais[static_cast<std::size_t>(n)] : anglais[static_cast<std::size_t>(n)];
                    FavoriPtr f;
                    if (articles)
                        f = std::make_shared<ArticleFavori>(nullptr, langue, n, UniChaine(QString::fromUtf8(mot)),
                                                            UniChaine(u"Guide de grammaire"));
                    else if (i % 10 == 9)
                        f = std::make_shared<ResultatFavori>(nullptr, UniChaine(QString::fromUtf8(mot)),
                                                             kResultatFavoriMotsProches, langue);
                    else
                        f = Mot(mot, langue, i % 4 == 0);
                    liste->favoris.push_back(f);
                    auto const *m = dynamic_cast<MotFavori const *>(f.get());
                    donnees->cles.push_back(m != nullptr ? m->idMot : f->DonneVedette());
                }
            }
            donnees->fichier = ctrl.DonneJson();
        }
        donnees->modele = std::make_unique<CtrlFavoris>(nullptr, nullptr);
        donnees->modele->ChargeDonnees(donnees->fichier);
        donnees->absent = Mot("zzzabsent", eLangue::Francais, false);
        donnees->retraits = std::make_unique<CtrlFavoris>(nullptr, nullptr);
        donnees->retraits->AjouteListe(eLangue::Francais, UniChaine(u"Grande liste"), 0);
        for (int i = 0; i < kNbFavoris; ++i) {
            FavoriPtr const f = Mot(francais[static_cast<std::size_t>(i)], eLangue::Francais, i % 4 == 0);
            donnees->liste.push_back(f);
            std::u16string const cle = static_cast<MotFavori const &>(*f).idMot.Texte();
            donnees->clesListe.push_back(cle);
            if (i % 10 == 3) {
                // Equal favourites, not the list's own objects: a removal
                // asked by value, as a paste or another window's list gives.
                donnees->retires.push_back(f->Clone());
                donnees->clesRetirees.push_back(cle);
            }
        }

        // The window's file: "Grande liste" of 10,000 French favourites and
        // 49 lists of 20.
        {
            CtrlFavoris ctrl(nullptr, nullptr);
            CtrlFavoris::ListeFavorisPtr const grande =
                ctrl.AjouteListe(eLangue::Francais, UniChaine(u"Grande liste"), 0);
            for (int i = 0; i < kNbFavoris; ++i)
                grande->favoris.push_back(
                    i % 10 == 9 ? std::make_shared<ResultatFavori>(nullptr, UniChaine(QString::fromUtf8(francais[i])),
                                                                   kResultatFavoriMotsProches, eLangue::Francais)
                                : Mot(francais[static_cast<std::size_t>(i)], eLangue::Francais, i % 4 == 0));
            for (int l = 1; l < kNbListes; ++l) {
                CtrlFavoris::ListeFavorisPtr const petite =
                    ctrl.AjouteListe(eLangue::Francais, UniChaine(QStringLiteral("Liste %1").arg(l)), l % 5 == 0 ? 1 : 0);
                for (int i = 0; i < kNbPetites; ++i)
                    petite->favoris.push_back(
                        l % 5 == 0 ? std::make_shared<ArticleFavori>(nullptr, eLangue::Francais, i,
                                                                     UniChaine(QString::fromUtf8(francais[i])),
                                                                     UniChaine(u"Guide de grammaire"))
                                   : Mot(francais[static_cast<std::size_t>(l * kNbPetites + i)], eLangue::Francais, false));
            }
            QFile sortie(donnees->dossier.filePath(QStringLiteral("Favoris.afav")));
            if (!sortie.open(QIODevice::WriteOnly) || sortie.write(ctrl.DonneJson()) < 0) {
                donnees->erreur = "the window's favourites file could not be written";
                return donnees;
            }
        }
        QJsonArray colles;
        for (int i = 0; i < kNbColles; ++i) {
            FavoriPtr const f = Mot(francais[static_cast<std::size_t>(kNbFavoris + i)], eLangue::Francais, false);
            QByteArray const texte = json_favoris::Ecris(f->DonneJson());
            colles.append(QJsonDocument::fromJson(texte).object());
        }
        donnees->collage = QJsonDocument(colles).toJson(QJsonDocument::Compact);

        donnees->ctrl = CreeCtrlFavorisSur(nullptr, donnees->dossier.filePath(QStringLiteral("Favoris.afav")));
        InstalleCtrlFavoris(donnees->ctrl.get());
        CtrlFavoris::ListeFavorisPtr const grande =
            donnees->ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Grande liste"), 0);
        if (!grande || static_cast<int>(grande->favoris.size()) != kNbFavoris) {
            donnees->erreur = "the window's controller did not load the big list";
            return donnees;
        }
        donnees->grande = grande->favoris;
        // The guides' history: 200 articles read.
        if (Prefs *prefs = Prefs::Instance())
            prefs->DonnePrefsBibliotheque().tailleListeHistorique = kNbEtats;
        if (Appli *appli = Appli::Instance())
            if (std::shared_ptr<CtrlEtats> const historique = appli->DonneCtrlBibliotheque(1))
                for (int i = 1; i <= kNbEtats; ++i) {
                    auto *etat = new EtatGuides;
                    etat->IdArticle = IdArticle(eLangue::Francais, i);
                    historique->AjouteEtat(etat);
                }
        donnees->fenetre = FenFavorisQt::DonneInstance(nullptr);
        donnees->fenetre->ChangeLangue(eLangue::Francais);
        donnees->fenetre->Affiche();
        donnees->fenetre->resize(805, 520);
        QCoreApplication::processEvents();
        return donnees;
    }();
    return *d;
}

// Walks every value of a JSON value, as a reader would take each.
std::size_t Parcours(QJsonValue const &v)
{
    if (v.isArray()) {
        std::size_t n = 1;
        for (QJsonValue const &e : v.toArray())
            n += Parcours(e);
        return n;
    }
    if (v.isObject()) {
        std::size_t n = 1;
        QJsonObject const o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            n += Parcours(it.value()) + static_cast<std::size_t>(it.key().size());
        return n;
    }
    return v.isString() ? static_cast<std::size_t>(v.toString().size()) : 1;
}

void BM_ModeleFavoris(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    QJsonDocument const document = QJsonDocument::fromJson(d.fichier);
    bancs::MesureAlternee<2> chargement;
    bancs::MesureAlternee<2> sauvegarde;
    bancs::MesureAlternee<2> recherche;
    bancs::MesureAlternee<2> retrait;
    CtrlFavoris::ListeFavorisPtr const grande = d.retraits->DonneToutesListes(0).front();
    std::vector<std::u16string> cles;
    retrait.MetsPreparation(0, [&] { cles = d.clesListe; });
    retrait.MetsPreparation(1, [&] { grande->favoris = d.liste; });
    std::size_t restants = 0;
    std::size_t total = 0;
    // The removal's notices would rebuild the shown window of the other
    // measures; a hidden one waits until it is shown.
    d.fenetre->hide();
    bool trouve = false;
    int lus = 0;
    for (auto _ : etat) {
        chargement.Tour(
            [&] {
                QJsonDocument const doc = QJsonDocument::fromJson(d.fichier);
                total += Parcours(doc.object());
            },
            [&] {
                CtrlFavoris ctrl(nullptr, nullptr);
                ctrl.ChargeDonnees(d.fichier);
                lus = 0;
                for (auto const &l : ctrl.DonneToutesListes(0))
                    lus += static_cast<int>(l->favoris.size());
                for (auto const &l : ctrl.DonneToutesListes(1))
                    lus += static_cast<int>(l->favoris.size());
            });
        sauvegarde.Tour([&] { total += static_cast<std::size_t>(document.toJson(QJsonDocument::Compact).size()); },
                        [&] { total += static_cast<std::size_t>(d.modele->DonneJson().size()); });
        // One look-up is far below the clock's grain: 1,000 of each.
        recherche.Tour(
            [&] {
                for (int i = 0; i < 1000; ++i) {
                    auto const &cle = static_cast<MotFavori const &>(*d.absent).idMot;
                    trouve |= std::find_if(d.cles.begin(), d.cles.end(), [&](UniChaine const &c) { return c == cle; }) !=
                              d.cles.end();
                }
            },
            [&] {
                for (int i = 0; i < 1000; ++i)
                    trouve |= d.modele->EstFavori(d.absent);
            });
        retrait.Tour(
            [&] {
                std::unordered_set<std::u16string> const otes(d.clesRetirees.begin(), d.clesRetirees.end());
                std::erase_if(cles, [&](std::u16string const &c) { return otes.count(c) != 0; });
                total += cles.size();
            },
            [&] {
                d.retraits->RetireFavoris(d.retires, grande);
                restants = grande->favoris.size();
            });
    }
    d.fenetre->Affiche();
    QCoreApplication::processEvents();
    if (restants != d.liste.size() - d.retires.size())
        etat.SkipWithError("the removal did not take the 1,000 favourites");
    benchmark::DoNotOptimize(total);
    if (trouve)
        etat.SkipWithError("the absent favourite was found");
    if (lus != kNbFavoris)
        etat.SkipWithError("the loading did not give the 10,000 favourites");
    chargement.Ratio(etat, 1, "chargement");
    chargement.RatioDesMinimums(etat, 1, "chargement_min");
    sauvegarde.Ratio(etat, 1, "sauvegarde");
    sauvegarde.RatioDesMinimums(etat, 1, "sauvegarde_min");
    recherche.Ratio(etat, 1, "est_favori");
    recherche.RatioDesMinimums(etat, 1, "est_favori_min");
    retrait.Ratio(etat, 1, "retrait");
    retrait.RatioDesMinimums(etat, 1, "retrait_min");
    etat.counters["ms_retrait"] = retrait.MinimumReel(1) * 1000;
    etat.counters["ms_chargement"] = chargement.MinimumReel(1) * 1000;
    etat.counters["ms_sauvegarde"] = sauvegarde.MinimumReel(1) * 1000;
    etat.counters["us_est_favori"] = recherche.MinimumReel(1) * 1000;
}
BENCHMARK(BM_ModeleFavoris)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The tree's entry of a list by its name.
QModelIndex Entree(FenFavorisQt &fenetre, QString const &nom)
{
    QStandardItemModel *modele = fenetre.DonneModeleArbre();
    for (int s = 0; s < modele->rowCount(); ++s) {
        QStandardItem *section = modele->item(s);
        for (int r = 0; r < section->rowCount(); ++r)
            if (section->child(r)->text() == nom)
                return section->child(r)->index();
    }
    return {};
}

void RendsCourante(FenFavorisQt &fenetre, QModelIndex const &index)
{
    fenetre.DonneArbre()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QString TexteLigne(Favori const &f)
{
    return QString(f.DonneVedette()) + QLatin1Char('\n') + QString(f.DonneSousTitre()) + QLatin1Char('\n') +
           QString(f.DonneNomOuvrage());
}

void BM_FenetreFavoris(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    FenFavorisQt &fenetre = *d.fenetre;
    QString const grande = QStringLiteral("Grande liste");
    QString const petite = QStringLiteral("Liste 1");
    QListView vue;
    // The same uniform rows as the window's list, so that the peer lays out
    // by one size too instead of measuring 10,000 texts.
    vue.setUniformItemSizes(true);
    vue.resize(fenetre.DonneListeElements()->size());
    vue.show();
    QTreeView arbre;
    arbre.resize(fenetre.DonneArbre()->size());
    arbre.show();
    QStringList textes;
    for (FavoriPtr const &f : d.grande)
        textes << TexteLigne(*f);
    std::unique_ptr<QStandardItemModel> modeleVue;
    std::unique_ptr<QStandardItemModel> modeleArbre;
    QStandardItemModel ajout;
    for (QString const &t : textes)
        ajout.appendRow(new QStandardItem(t));

    bancs::MesureAlternee<2> courante;
    bancs::MesureAlternee<2> reconstruction;
    bancs::MesureAlternee<2> collage;
    // Before each making current, another entry is current and the reference's view has no model.
    courante.MetsPreparation(0, [&] {
        vue.setModel(nullptr);
        modeleVue.reset();
        QCoreApplication::processEvents();
    });
    courante.MetsPreparation(1, [&] {
        RendsCourante(fenetre, Entree(fenetre, petite));
        QCoreApplication::processEvents();
    });
    reconstruction.MetsPreparation(1, [&] {
        RendsCourante(fenetre, Entree(fenetre, grande));
        QCoreApplication::processEvents();
    });
    // After each paste the big list is given back its 10,000 (untimed);
    // before each, it is current and the payload is on the clipboard.
    auto const retablis = [&] {
        CtrlFavoris::ListeFavorisPtr const liste = d.ctrl->TrouveListe(eLangue::Francais, UniChaine(grande), 0);
        if (liste && liste->favoris.size() > d.grande.size())
            d.ctrl->RetireFavoris(std::vector<FavoriPtr>(liste->favoris.begin() + kNbFavoris, liste->favoris.end()),
                                  liste);
        QCoreApplication::processEvents();
    };
    collage.MetsPreparation(0, [&] {
        if (ajout.rowCount() > kNbFavoris)
            ajout.removeRows(kNbFavoris, ajout.rowCount() - kNbFavoris);
    });
    collage.MetsPreparation(1, [&] {
        RendsCourante(fenetre, Entree(fenetre, grande));
        auto *donnees = new QMimeData;
        donnees->setData(QString::fromLatin1(kFormatFavorisDictionnaires), d.collage);
        QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
        QCoreApplication::processEvents();
    });
    int lignes = 0;
    int colles = 0;
    std::size_t peints = 0;
    for (auto _ : etat) {
        courante.Tour(
            [&] {
                modeleVue = std::make_unique<QStandardItemModel>();
                for (QString const &t : textes)
                    modeleVue->appendRow(new QStandardItem(t));
                vue.setModel(modeleVue.get());
                // The layout the next turn of the event loop would make,
                // without which the grab paints no row.
                vue.doItemsLayout();
                peints += static_cast<std::size_t>(vue.viewport()->grab().width());
            },
            [&] {
                RendsCourante(fenetre, Entree(fenetre, grande));
                fenetre.DonneListeElements()->doItemsLayout();
                peints += static_cast<std::size_t>(fenetre.DonneListeElements()->viewport()->grab().width());
                lignes = fenetre.DonneListeElements()->model()->rowCount();
            });
        reconstruction.Tour(
            [&] {
                arbre.setModel(nullptr);
                modeleArbre = std::make_unique<QStandardItemModel>();
                for (int s = 0; s < 2; ++s) {
                    auto *section = new QStandardItem(s == 0 ? QStringLiteral("Dictionnaires") : QStringLiteral("Guides"));
                    section->appendRow(new QStandardItem(QStringLiteral("Favoris")));
                    auto *historique = new QStandardItem(QStringLiteral("Historique"));
                    if (s == 1)
                        for (int i = 1; i <= kNbEtats; ++i)
                            historique->appendRow(new QStandardItem(QStringLiteral("Article %1").arg(i)));
                    section->appendRow(historique);
                    for (auto const &l : d.ctrl->DonneListes(eLangue::Francais, s)) {
                        auto *entree = new QStandardItem(QString(l->nom));
                        entree->setData(static_cast<int>(l->favoris.size()), Qt::UserRole + 4);
                        if (QString(l->nom) == grande)
                            for (QString const &t : textes)
                                entree->appendRow(new QStandardItem(t));
                        section->appendRow(entree);
                    }
                    modeleArbre->appendRow(section);
                }
                arbre.setModel(modeleArbre.get());
                arbre.expandAll();
                peints += static_cast<std::size_t>(arbre.viewport()->grab().width());
            },
            [&] {
                fenetre.RafraichisTout();
                peints += static_cast<std::size_t>(fenetre.DonneListeElements()->viewport()->grab().width());
            });
        collage.Tour(
            [&] {
                QJsonDocument const doc = QJsonDocument::fromJson(d.collage);
                QList<QStandardItem *> rangees;
                for (QJsonValue const &v : doc.array())
                    rangees << new QStandardItem(v.toObject().value(QStringLiteral("graphie")).toString());
                for (QStandardItem *r : rangees)
                    ajout.appendRow(r);
            },
            [&] {
                fenetre.PriseCollerElementPressePapier();
                colles = static_cast<int>(fenetre.DonneFavorisSelectionnes().size());
            });
        retablis();
    }
    benchmark::DoNotOptimize(peints);
    if (lignes != kNbFavoris)
        etat.SkipWithError("the window did not show the 10,000 favourites");
    else if (colles != kNbColles)
        etat.SkipWithError("the paste did not select the 1,000 favourites");
    courante.Ratio(etat, 1, "courante");
    courante.RatioDesMinimums(etat, 1, "courante_min");
    reconstruction.Ratio(etat, 1, "reconstruction");
    reconstruction.RatioDesMinimums(etat, 1, "reconstruction_min");
    collage.Ratio(etat, 1, "collage");
    collage.RatioDesMinimums(etat, 1, "collage_min");
    // The fastest round of each, in milliseconds, to tell what the user waits.
    etat.counters["ms_courante"] = courante.MinimumReel(1) * 1000;
    etat.counters["ms_reconstruction"] = reconstruction.MinimumReel(1) * 1000;
    etat.counters["ms_collage"] = collage.MinimumReel(1) * 1000;
    etat.counters["ms_collage_ref"] = collage.MinimumReel(0) * 1000;
    if (QStandardItem *historique = fenetre.DonneEntreeSection(4))
        etat.counters["etats_guides"] = historique->data(FenFavorisQt::RoleNbElements).toInt();
}
BENCHMARK(BM_FenetreFavoris)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The application holds the shared histories the window shows.
    Appli appli;
    Appli::MetsInstance(&appli);
    ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
    PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("chargement: ChargeDonnees of 10,000 favourites in 50 lists over QJsonDocument::fromJson and a "
                    "walk; target at most 3\n"
                    "sauvegarde: DonneJson over QJsonDocument::toJson(Compact); target at most 2\n"
                    "est_favori: EstFavori of an absent favourite over std::find_if on the word keys; target at "
                    "most 2\n"
                    "retrait: 1,000 favourites removed from a list of 10,000 over std::erase_if with an "
                    "unordered_set of their keys; no target\n"
                    "courante: a list of 10,000 made current and painted over a QListView on a QStandardItemModel; "
                    "target at most 1.5\n"
                    "reconstruction: RafraichisTout over a QStandardItemModel tree of the same entries; target at "
                    "most 2\n"
                    "collage: 1,000 favourites pasted into the list over QJsonDocument::fromJson and an append of "
                    "1,000 rows; target at most 5\n");
    });
    Donnees &d = LesDonnees();
    FenFavorisQt::LibereInstance();
    d.fenetre = nullptr;
    InstalleCtrlFavoris(nullptr);
    d.ctrl.reset();
    PrefsQt::LibereInstance();
    CtrlJeuxDeReglages::Detruis();
    ReglagesQuorvel::LibereInstance();
    Appli::MetsInstance(nullptr);
    return code;
}
