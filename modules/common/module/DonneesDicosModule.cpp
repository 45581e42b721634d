#include "modules/common/module/DonneesDicosModule.h"

#include <QFile>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/dicoml/TraductionsML.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace modules {

namespace {

// The entry's form of the features, the lemma when it has none.
nbk::ChaineN FormeEntreeDico(lexique::Lexique const *lexique, InterfaceRovavo_MotResultat const &mot, uint32_t traits)
{
    if (lexique != nullptr && mot.NoMotRepresentant() > 0) {
        try {
            std::vector<lexique::Lexique::Lecture> formes;
            lexique->FormesEntree(static_cast<uint32_t>(mot.NoMotRepresentant()), traits, formes);
            for (auto const &f : formes)
                if (traits == 0 || f.forme != f.lemme)
                    return nbk::ChaineN(std::u16string_view(f.forme));
            if (!formes.empty())
                return nbk::ChaineN(std::u16string_view(formes.front().lemme));
        } catch (nbk::exceptions::Exception const &) {
            // A damaged lexicon: the word's own text below.
        }
    }
    return nbk::ChaineN(std::u16string_view(static_cast<std::u16string>(mot.FormeCanonique())));
}

} // namespace

nbk::ChaineN InterfaceFlexionnelModule::DonneSensPassif(ContextePerso const &, InterfaceRovavo_MotResultat const &)
{
    return nbk::ChaineN(langue == eLangue::Francais ? u"(sens passif)" : u"(passive)");
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme1(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return FormeEntreeDico(lexique, mot, 0);
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme2(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return nbk::ChaineN(std::u16string_view(static_cast<std::u16string>(mot.ChaineMot())));
}

nbk::ChaineN InterfaceFlexionnelModule::DonneForme3(ContextePerso const &, InterfaceRovavo_MotResultat const &mot)
{
    return FormeEntreeDico(lexique, mot, lexique::traits::kPluriel);
}

std::vector<UniChemin> DonneesDicosModule::NomsFichiers(eLangue langue)
{
    if (langue == eLangue::Francais)
        return {kNomDicoTraductionFrancais, kNomDicoSensFrancais, kNomDicoMotNoSensFrancais, kNomDicoSynsFrancais};
    return {kNomDicoTraductionAnglais, kNomDicoSensAnglais, kNomDicoMotNoSensAnglais, kNomDicoSynsAnglais,
            kNomDicoDefinitionsAnglais};
}

template <typename Lecteur, typename... Arguments>
std::unique_ptr<Lecteur> DonneesDicosModule::Ouvre(UniChemin const &dossier, UniChemin const &nom,
                                                   Arguments &&...arguments)
{
    if (dossier.EstVide()) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : dossier de la langue introuvable"));
        return nullptr;
    }
    UniChemin const chemin = dossier.DonneChaineEnAjoutantComposantChemin(nom);
    if (!QFile::exists(static_cast<QString>(chemin))) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : fichier absent"));
        return nullptr;
    }
    try {
        return std::make_unique<Lecteur>(chemin, std::forward<Arguments>(arguments)...);
    } catch (nbk::exceptions::Exception const &e) {
        rapport.push_back(UniChaine(std::u16string(nom) + u" : " + std::u16string(e.MessageComplet())));
        return nullptr;
    }
}

std::shared_ptr<StructureSynGroupe> SynonymesModule::DonneGroupe(uint32_t numero) const
{
    {
        std::shared_lock const verrou(verrouLiens);
        if (auto const trouve = groupes.find(numero); trouve != groupes.end())
            return trouve->second;
    }
    // A damaged record raises before anything is kept.
    std::shared_ptr<StructureSynGroupe> groupe = dicoml::DonneesSynonymesML::DonneGroupe(numero);
    std::unique_lock const verrou(verrouLiens);
    if (groupes.size() < kMaxLiens)
        groupes.try_emplace(numero, groupe);
    return groupe;
}

template <typename Lecture>
std::shared_ptr<StructureSynsMot> SynonymesModule::MotGarde(int table, uint32_t noMot, Lecture lis) const
{
    {
        std::shared_lock const verrou(verrouLiens);
        if (auto const trouve = mots[table].find(noMot); trouve != mots[table].end())
            return trouve->second;
    }
    std::shared_ptr<StructureSynsMot> mot = lis();
    std::unique_lock const verrou(verrouLiens);
    if (mots[table].size() < kMaxMots)
        mots[table].try_emplace(noMot, mot);
    return mot;
}

std::shared_ptr<StructureSynsMot> SynonymesModule::DonneStructureSynsMot(uint32_t noMot) const
{
    return MotGarde(0, noMot, [&] { return dicoml::DonneesSynonymesML::DonneStructureSynsMot(noMot); });
}

std::shared_ptr<StructureSynsMot> SynonymesModule::DonneStructureAntonymesMot(uint32_t noMot) const
{
    return MotGarde(1, noMot, [&] { return dicoml::DonneesSynonymesML::DonneStructureAntonymesMot(noMot); });
}

struct SynonymesModule::PageLiens {
    std::atomic<LienMot const *> liens[1u << kBitsPage] = {};
};

SynonymesModule::SynonymesModule(UniChemin const &chemin)
    : dicoml::DonneesSynonymesML(chemin), pages(std::make_unique<std::atomic<PageLiens *>[]>(kNbPages))
{
    for (uint32_t i = 0; i < kNbPages; ++i)
        pages[i].store(nullptr, std::memory_order_relaxed);
}

SynonymesModule::~SynonymesModule()
{
    for (uint32_t i = 0; i < kNbPages; ++i)
        delete pages[i].load(std::memory_order_relaxed);
}

SynonymesModule::LienMot const *SynonymesModule::Lien(uint32_t noMot) const
{
    if ((noMot >> kBitsPage) < kNbPages) {
        PageLiens const *page = pages[noMot >> kBitsPage].load(std::memory_order_acquire);
        return page ? page->liens[noMot & ((1u << kBitsPage) - 1)].load(std::memory_order_acquire) : nullptr;
    }
    std::shared_lock const verrou(verrouLiens);
    auto const trouve = liens.find(noMot);
    return trouve == liens.end() ? nullptr : &trouve->second;
}

SynonymesModule::LienMot const *SynonymesModule::GardeLien(uint32_t noMot, LienMot lien) const
{
    std::unique_lock const verrou(verrouLiens);
    if ((noMot >> kBitsPage) < kNbPages) {
        std::atomic<PageLiens *> &page = pages[noMot >> kBitsPage];
        PageLiens *p = page.load(std::memory_order_relaxed);
        if (LienMot const *garde = p ? p->liens[noMot & ((1u << kBitsPage) - 1)].load(std::memory_order_relaxed)
                                     : nullptr)
            return garde;
        if (gardes.size() + liens.size() >= kMaxLiens)
            return nullptr;
        if (!p) {
            p = new PageLiens;
            page.store(p, std::memory_order_release);
        }
        LienMot const *garde = &gardes.emplace_back(std::move(lien));
        p->liens[noMot & ((1u << kBitsPage) - 1)].store(garde, std::memory_order_release);
        return garde;
    }
    if (gardes.size() + liens.size() >= kMaxLiens) {
        auto const trouve = liens.find(noMot);
        return trouve == liens.end() ? nullptr : &trouve->second;
    }
    return &liens.try_emplace(noMot, std::move(lien)).first->second;
}

std::optional<SynonymesModule::CompteVoirAussi> SynonymesModule::CompteGarde(uint32_t groupe, uint32_t reglages) const
{
    std::shared_lock const verrou(verrouLiens);
    auto const trouve = comptes.find((static_cast<uint64_t>(groupe) << 32) | reglages);
    if (trouve == comptes.end())
        return std::nullopt;
    return trouve->second;
}

void SynonymesModule::GardeCompte(uint32_t groupe, uint32_t reglages, CompteVoirAussi const &compte) const
{
    std::unique_lock const verrou(verrouLiens);
    if (comptes.size() < kMaxLiens)
        comptes.try_emplace((static_cast<uint64_t>(groupe) << 32) | reglages, compte);
}

DonneesDicosModule::DonneesDicosModule(eLangue langue_, UniChemin const &dossier, lexique::Lexique const *lexique_)
    : langue(langue_), lexique(lexique_)
{
    bool const francais = langue == eLangue::Francais;
    traductions = Ouvre<DonneesTraductionsFichier>(dossier, francais ? kNomDicoTraductionFrancais
                                                                     : kNomDicoTraductionAnglais);
    if (traductions && (traductions->LangueSource() != langue || traductions->LangueCible() == langue)) {
        rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoTraductionFrancais : kNomDicoTraductionAnglais) +
                                    u" : langues du fichier autres que celles du module"));
        traductions.reset();
    }
    sens = Ouvre<DonneesSensMLFichier>(dossier, francais ? kNomDicoSensFrancais : kNomDicoSensAnglais,
                                       static_cast<DonneesTraductions const *>(traductions.get()));
    if (sens)
        motsSens = Ouvre<MotsSensModule>(dossier, francais ? kNomDicoMotNoSensFrancais : kNomDicoMotNoSensAnglais,
                                         static_cast<DonneesSensML const &>(*sens));
    else
        rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoMotNoSensFrancais : kNomDicoMotNoSensAnglais) +
                                    u" : sans les sens, non ouvert"));
    synonymes = Ouvre<SynonymesModule>(dossier, francais ? kNomDicoSynsFrancais : kNomDicoSynsAnglais);
    if (!francais)
        definitions = Ouvre<multilingue::DonneesDefinitionsMLCommun>(dossier, kNomDicoDefinitionsAnglais);

    // The reverse of the precompiled lists, for the words having a word as
    // translation.
    if (traductions && lexique) {
        try {
            for (uint32_t no = 1; no <= lexique->NbEntrees(); ++no)
                for (TraductionPrecompilee const &t : traductions->DonneTraductionsPrecompilees(no))
                    inverses[t.noMotCible].push_back(no);
        } catch (nbk::exceptions::Exception const &e) {
            rapport.push_back(UniChaine(std::u16string(francais ? kNomDicoTraductionFrancais : kNomDicoTraductionAnglais) +
                                        u" : " + std::u16string(e.MessageComplet())));
            inverses.clear();
            traductions.reset();
        }
    }
}

DonneesDicosModule::~DonneesDicosModule() = default;

std::vector<uint32_t> DonneesDicosModule::EntreesAyantCommeTraduction(uint32_t noMotCible) const
{
    auto const trouve = inverses.find(noMotCible);
    return trouve == inverses.end() ? std::vector<uint32_t>{} : trouve->second;
}

std::unique_ptr<InterfaceFlexionnel> DonneesDicosModule::CreeInterfaceFlexionnel()
{
    return std::make_unique<InterfaceFlexionnelModule>(langue, lexique);
}

void DonneesDicosModule::DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t noMot,
                                                      eLangue cible)
{
    liste.Vide();
    if (!traductions || cible != traductions->LangueCible())
        return;
    try {
        for (TraductionPrecompilee const &t : traductions->DonneTraductionsPrecompilees(noMot))
            liste.Ajoute(t);
    } catch (nbk::exceptions::Exception const &) {
        // A damaged record: the word has no precompiled translation.
        liste.Vide();
    }
}

} // namespace modules
