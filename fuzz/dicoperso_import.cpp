// The import of the personal-data services: the bytes a user hands over to be
// imported into a new word dictionary (first byte even) or alert-rule list
// (odd), through dicoperso::Importe on the fixture context's real controller
// and personal alerts. Whatever the bytes, the result names the kind found,
// every word or rule it lists as added is there and nothing else was added.
// Seeded with what
// dicoperso::Exporte writes of a dictionary and of a list.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

using ::testing::Const;
using ::testing::ReturnRef;

// The state shared by the seeds and the runs. Members are initialised in the order declared, so
// contexte must stay ahead of gestionnaire, which is built from it. The context hands out
// references to gestionnaire and infos, so a Banc must live as long as anything may call the
// context.
struct Banc {
    fixture::ContextePersoFake &contexte = fuzz::Contexte();
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    DicoInfosComplementaires infos;
    StTrace trace{"fuzz", StTraceRacine()};

    Banc()
    {
        // The const and non-const getters are separate mocked methods, so each needs its own
        // default. ReturnRef gives the member itself, so callers share one object.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneDicoInfosComplementaires()).WillByDefault(ReturnRef(infos));
        ON_CALL(Const(contexte), DonneDicoInfosComplementaires()).WillByDefault(ReturnRef(infos));
        contexte.dicos.MetsCreationDicoPerso(std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>());
    }
};

// Built once, by whichever of FaisGraines or the harness calls first, then reused for the life of
// the process. Whatever a run leaves in the context is therefore still there in the next one.
Banc &LeBanc()
{
    static Banc *banc = [] {
        // The service's failure lines are expected here: keep them quiet.
        FLAGS_minloglevel = google::GLOG_FATAL;
        FLAGS_logtostderr = false;
        // Never deleted, so the references held by the mocks stay valid even while the exit
        // handlers run.
        auto *b = new Banc;
        // The pooled lexical interfaces are freed at exit, before the pool
        // itself: the pool is made first, so its destruction comes later.
        RendsInterfaceRovavo(EmprunteInterfaceRovavo(b->contexte));
        std::atexit([] { LibereInterfacesRovavo(); });
        return b;
    }();
    return *banc;
}

// Copies the bytes into a buffer ready to be read. The extra byte keeps the requested size above
// zero: an empty input asks for 1 and skips the write.
std::shared_ptr<nbk::TamponMemoire> Tampon(uint8_t const *octets, std::size_t taille)
{
    auto t = std::make_shared<nbk::TamponMemoire>(taille + 1);
    if (taille > 0)
        t->Mets(octets, taille);
    // Back to the start after the write, so that reading begins at the first byte and not after
    // the last.
    t->PositionneAuDebut();
    return t;
}

// Gives an empty string when the export fails, and drops the error text. A seed made from it is
// then just its kind byte.
std::string Exporte(Banc &banc, nbk::ChaineN const &id, dicoperso::eFormatFichier format)
{
    auto sortie = std::make_shared<nbk::TamponMemoire>(256);
    UniChaine erreur;
    if (!dicoperso::Exporte(banc.trace, banc.contexte, id, format, sortie, erreur, DLocale(), dicoperso::MasqueTousLesDicos))
        return {};
    return std::string(reinterpret_cast<char const *>(sortie->PreteDonneesBrutes()), sortie->Taille());
}

// Counts what the context really holds, not what the import reported, which gives the harness a
// second figure to compare. A list of alerts that cannot be found counts as 0.
std::size_t NbEntrees(Banc &banc, nbk::ChaineN const &id, dicoperso::eTypeDico type)
{
    if (type == dicoperso::TypeDicoMots) {
        nbk::ListeC<unsigned int> mots;
        banc.contexte.DonneCtrlDicoPerso().DonneListeMotsDicoPerso(mots, id);
        return mots.Taille();
    }
    std::shared_ptr<DicoAlertesPerso> const liste = banc.contexte.DonneAlertesPerso().DonneDico(id);
    return liste ? liste->DonneAlertes().size() : 0;
}

} // namespace

// Each kind goes through the same steps: create, fill, export, forget. The byte put before each
// seed is the one the harness reads back, 0 for words and 1 for alert rules. If a creation fails,
// the seeds of that kind are left out and the other kind is still tried.
fuzz::Graines fuzz::FaisGraines()
{
    Banc &banc = LeBanc();
    Graines graines;
    std::optional<nbk::ChaineN> const mots =
        dicoperso::Creer(banc.trace, banc.contexte, UniChaine(u"Graines"), dicoperso::TypeDicoMots);
    if (mots) {
        // Three lines, the second with a tab and a further field. Its & and < > are markup
        // characters, which the XML export has to carry as text.
        std::string const tabule = "bleuet\nSmith & <Fils>\tNP\nglorbifieur\n";
        dicoperso::Importe(banc.contexte, *mots, Tampon(reinterpret_cast<uint8_t const *>(tabule.data()), tabule.size()),
                           DLocale(), std::nullopt, nullptr, nullptr, dicoperso::MasqueDicoMots);
        for (dicoperso::eFormatFichier format : {dicoperso::kFormatTexte, dicoperso::kFormatXML})
            graines.push_back(std::string(1, '\0') + Exporte(banc, *mots, format));
        // The source text is a seed as well, so words give three seeds: two exports and this plain
        // list.
        graines.push_back(std::string(1, '\0') + tabule);
        dicoperso::Oublier(banc.contexte, *mots, dicoperso::MasqueDicoMots, nullptr);
    }
    std::optional<nbk::ChaineN> const liste =
        dicoperso::Creer(banc.trace, banc.contexte, UniChaine(u"Règles"), dicoperso::TypeDicoAlertes);
    if (liste) {
        dicoperso::DetailAlerte detail;
        detail.langue = 0;
        detail.declencheur = nbk::ChaineN(u"pallier à");
        detail.correction = nbk::ChaineN(u"pallier");
        detail.typeAlerte = static_cast<dicoperso::eTypeAlerte>(3);
        detail.titre = nbk::ChaineN(u"Remplacer");
        detail.explication = nbk::ChaineN(u"Transitif : <b>pallier</b> un problème.");
        detail.exemples = {{UniChaine(u"pallier un manque"), 0}, {UniChaine(u"pallier à un manque"), 1}};
        dicoperso::AjouterAlerte(banc.contexte, *liste, detail, DLocale(), nullptr, nullptr);
        // A literal works here because the byte is not zero.
        graines.push_back("\x01" + Exporte(banc, *liste, dicoperso::kFormatDefaut));
        dicoperso::Oublier(banc.contexte, *liste, dicoperso::MasqueDicoAlertes, nullptr);
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    Banc &banc = LeBanc();
    dicoperso::eTypeDico const type = (donnees[0] & 1) != 0 ? dicoperso::TypeDicoAlertes : dicoperso::TypeDicoMots;
    // A new dictionary for each input starts empty, so the entries present after the import can be
    // compared directly with those reported as added.
    std::optional<nbk::ChaineN> const id = dicoperso::Creer(banc.trace, banc.contexte, UniChaine(u"Cible"), type);
    if (!id)
        return 0;
    dicoperso::ChangementsAlertes changements;
    // The mask admits both kinds, while the target has the one chosen by the first byte. For the
    // input 01 3C, an alert list is created and the import reads the single byte 3C.
    auto const [trouve, resultat] =
        dicoperso::Importe(banc.contexte, *id, Tampon(donnees + 1, taille - 1), DLocale(), std::nullopt, nullptr,
                           &changements, dicoperso::MasqueTousLesDicos);
    std::size_t const ajoutes =
        type == dicoperso::TypeDicoMots ? resultat.motsImportes.size() : resultat.alertesImportees.size();
    std::size_t const presents = NbEntrees(banc, *id, type);
    // An empty trouve compares unequal to type, so a result that names no kind fails too, and is
    // printed as -1. Three entries listed with two present fail, as do two listed with three
    // present.
    if (trouve != type || presents != ajoutes) {
        std::fprintf(stderr, "kind %d found %d, %zu entries listed as added, %zu present\n", static_cast<int>(type),
                     trouve ? static_cast<int>(*trouve) : -1, ajoutes, presents);
        __builtin_trap(); // the report must account for every entry, and only those
    }
    // The context outlives this run: without this, dictionaries would pile up from input to input
    // and a result could depend on earlier ones.
    dicoperso::Oublier(banc.contexte, *id, dicoperso::MasqueTousLesDicos, nullptr);
    return 0;
}
