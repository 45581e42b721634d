// One keystroke in the combinations filter, as the combinations window runs it:
// the combinations controller's test (AccepteCombi: strength and polarity
// masks, the text found without regard to case or accents in the combination
// and in its translations) over every combination of a frequent French word of
// the staged corpora, its outcome written into the two roles of each row, and
// the proxy (DFiltreProxyCombi) invalidated once, the rows shown through it;
// beside a QSortFilterProxyModel over a model of the same texts (the
// combination and its translations in one cell) filtering with a case- and
// accent-folding QRegularExpression, its texts folded as they are typed
// (bancs::MesureAlternee, the reference first): ratio "frappe" (target at
// most 1.5).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "Quorvel/dictionaries/CtrlCombinatoire.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

class Proprietaire : public IFenOuvrages {
public:
    explicit Proprietaire(ContextePerso *c) : contexte(c) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    ContextePerso *contexte;
};

std::unique_ptr<InterfaceRovavo_MotResultat> Mot(ContextePerso &contexte, char16_t const *texte)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, eLangue::Francais);
    for (auto const &f : trouvees)
        if (f && f->DonneChaine() == nbk::ChaineN(texte) && f->Langue() == eLangue::Francais)
            if (std::unique_ptr<InterfaceRovavo_MotResultat> mot{
                    interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte))};
                mot && !mot->DonneFragmentEncoday(false).EstVide())
                return mot;
    return nullptr;
}

QString Plie(QString texte)
{
    texte = texte.normalized(QString::NormalizationForm_D);
    static QRegularExpression const marques(QStringLiteral("\\p{Mn}"));
    texte.remove(marques);
    return texte;
}

struct Jeu {
    std::unique_ptr<Proprietaire> proprietaire;
    std::unique_ptr<CtrlCombinatoire> ctrl;
    std::vector<CombiAffichee *> combis;
    QStandardItemModel modele;
    DFiltreProxyCombi proxy;
    QStandardItemModel modeleReference;
    QSortFilterProxyModel proxyReference;
};

// The word of the staged corpora with the most combinations among frequent ones.
Jeu *LeJeu()
{
    static std::unique_ptr<Jeu> jeu = [] {
        auto j = std::make_unique<Jeu>();
        if (!LeMoteur().Charge())
            return j;
        ContextePerso &contexte = *LeMoteur().contexte;
        j->proprietaire = std::make_unique<Proprietaire>(&contexte);
        std::unique_ptr<CtrlCombinatoire> meilleur;
        std::size_t plus = 0;
        for (char16_t const *texte : {u"fichier", u"paquet", u"système", u"commande", u"utilisateur", u"version"}) {
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(contexte, texte);
            if (!mot)
                continue;
            auto ctrl = std::make_unique<CtrlCombinatoire>(j->proprietaire.get());
            ctrl->PrendsMot(mot.get(), UniChaine());
            ctrl->RafraichisSiNecessaire();
            std::vector<CombiAffichee *> combis;
            std::function<void(CombiAffichee *)> ajoute = [&](CombiAffichee *c) {
                combis.push_back(c);
                for (CombiAffichee *l : c->DonneCombisLiees())
                    ajoute(l);
            };
            if (ResultatsCombis *const r = ctrl->DonneResultats())
                for (SensCombiAffiche *s : r->DonneSens())
                    for (GroupeCombiAffiche *g : s->DonneGroupes())
                        for (CombiAffichee *c : g->DonneCombis())
                            ajoute(c);
            if (combis.size() > plus) {
                plus = combis.size();
                meilleur = std::move(ctrl);
                j->combis = std::move(combis);
            }
        }
        j->ctrl = std::move(meilleur);
        if (!j->ctrl)
            return j;
        for (CombiAffichee *c : j->combis) {
            auto *const item = new QStandardItem(QString(j->ctrl->DonneTexteCombi(c)));
            item->setData(true, DFiltreProxyCombi::kRoleAccepte);
            item->setData(true, DFiltreProxyCombi::kRoleDansLimite);
            j->modele.appendRow(item);
            j->modeleReference.appendRow(new QStandardItem(
                Plie(QString(j->ctrl->DonneTexteCombi(c)) + QStringLiteral(" • ") + QString(c->DonneTraductionsTexte()))));
        }
        j->proxy.setSourceModel(&j->modele);
        j->proxy.setDynamicSortFilter(false);
        j->proxyReference.setSourceModel(&j->modeleReference);
        return j;
    }();
    return jeu.get();
}

void Frappe(benchmark::State &etat)
{
    Jeu *const jeu = LeJeu();
    if (!jeu || !jeu->ctrl || jeu->combis.empty()) {
        etat.SkipWithError("no combinations in the staged modules");
        return;
    }
    // The texts a user types, one character more each time.
    std::vector<QString> const frappes{QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("con"),
                                       QStringLiteral("conf"), QStringLiteral("e"), QStringLiteral("de")};
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    int gardees = 0;
    int gardeesReference = 0;
    for (auto _ : etat) {
        QString const texte = frappes[n++ % frappes.size()];
        mesure.Tour(
            [&] {
                QRegularExpression const motif(QRegularExpression::escape(Plie(texte)),
                                               QRegularExpression::CaseInsensitiveOption);
                jeu->proxyReference.setFilterRegularExpression(motif);
                gardeesReference = jeu->proxyReference.rowCount();
            },
            [&] {
                FiltreCombi filtre;
                filtre.texte = UniChaine(texte);
                for (std::size_t i = 0; i < jeu->combis.size(); ++i)
                    jeu->modele.item(static_cast<int>(i))
                        ->setData(jeu->ctrl->AccepteCombi(jeu->combis[i], filtre), DFiltreProxyCombi::kRoleAccepte);
                jeu->proxy.invalidate();
                gardees = jeu->proxy.rowCount();
            });
        benchmark::DoNotOptimize(gardees);
        benchmark::DoNotOptimize(gardeesReference);
    }
    etat.counters["combinaisons"] = static_cast<double>(jeu->combis.size());
    mesure.Ratio(etat, 1, "frappe");
    mesure.RatioDesMinimums(etat, 1, "frappe_min");
}

BENCHMARK(Frappe)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
