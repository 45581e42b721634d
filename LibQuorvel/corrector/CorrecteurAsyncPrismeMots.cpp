// The words prism and the etymology prism: the word accumulator of the text
// container reports each analysed sentence's word occurrences (with the words
// new to the text), each freed sentence (with the words that left the text)
// and each change of the lexical-field graph. The session turns them into
// global detections of kind 2 whose identifiers stay while the words stay: a
// words-prism word gets one detection per occurrence under a prism of its own;
// an etymology word shows a lone occurrence alone, and two or more gathered
// under one group detection.

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <boost/uuid/uuid_io.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/prisms/Prisme.h"

// Deletes the results that ResultatDe hands over, which OccurrencesPhrase and the cache of
// DonneFctPreteMotRes own.
void correcteur::async::CacheMotsResultats::Supprime::operator()(InterfaceRovavo_MotResultat *mot) const
{
    delete mot;
}

namespace correcteur::async {

namespace {

using correcteur::analyse::DetectionGlobale;
using Occurrence = CacheOccurrenceMotPourGestionDetectionsGlobales;
using MotCache = CacheMotPourGestionDetectionsGlobales;

constexpr int32_t kTypeDetectionsPrismes = 2;
constexpr int32_t kPrismeMots = 1;
constexpr int32_t kPrismeEtymologie = 2;

// Joins the filter's identifier, an underscore and the word's UUID as text. A filter identifier of
// M gives M_ followed by the 36 characters of the UUID; without a filter the result begins with
// the underscore.
nbk::ChaineN IdentPrismeMots(boost::uuids::uuid const &idMot)
{
    Filtre const *filtre = Prisme::FiltreMots();
    nbk::ChaineN ident = filtre != nullptr ? filtre->DonneIdUnique() : nbk::ChaineN();
    ident += nbk::ChaineN(u"_");
    ident += nbk::ChaineN(boost::uuids::to_string(idMot), nbk::ChaineN::kCodageUTF8);
    return ident;
}

// The etymology words all share this identifier; idMot in the attributes tells their detections
// apart. It is empty without a filter.
nbk::ChaineN IdentPrismeEtymologie()
{
    Filtre const *filtre = Prisme::FiltreEtymologie();
    return filtre != nullptr ? filtre->DonneIdUnique() : nbk::ChaineN();
}

// Where an occurrence lies in its sentence's client text.
correcteur::analyse::Occurrence OccurrenceDe(correcteur::incremental::IterateurInfoMotsTexte const &debut,
                                             int32_t dernierJeton)
{
    auto const &itPhrase = debut.DonneIterateurPhrases();
    if (!itPhrase.EstValide())
        return correcteur::analyse::Occurrence{};
    Phrase const *phrase = itPhrase.DonnePhrase();
    correcteur::analyse::Occurrence o;
    o.idPhrase = phrase->DonneUUID();
    // The last token is raised to the first when it lies before it: tokens 5 and 3 give the range
    // 5 to 5. A sentence that is not a PhraseImpl keeps the default interval.
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(phrase))
        impl->DonnePosJetonsDansTexteTexteur(debut.DonneNoJeton(), std::max(debut.DonneNoJeton(), dernierJeton),
                                             o.intervalle.borneDebut, o.intervalle.borneFin);
    return o;
}

DetectionGlobale Detection(boost::uuids::uuid const &id, std::optional<boost::uuids::uuid> parent,
                           std::optional<correcteur::analyse::Occurrence> occurrence, int32_t prisme,
                           nbk::ChaineN identPrisme, boost::uuids::uuid const &idMot)
{
    DetectionGlobale d;
    d.id = id;
    d.idParent = parent;
    d.occurrence = std::move(occurrence);
    correcteur::analyse::AttributsTypePrisme attributs;
    attributs.valeur = prisme;
    attributs.identPrisme = std::move(identPrisme);
    attributs.idMot = idMot;
    d.attributsSupplementaires = std::move(attributs);
    return d;
}

DetectionGlobale DetectionEtymologie(boost::uuids::uuid const &id, std::optional<boost::uuids::uuid> parent,
                                     Occurrence const &o, MotCache const &mot)
{
    return Detection(id, parent, OccurrenceDe(o.debut, o.dernierJeton), kPrismeEtymologie, IdentPrismeEtymologie(),
                     mot.id);
}

// The detections withheld until the end of a call, by identifier (16
// unsigned bytes).
using Retenues = std::map<boost::uuids::uuid, DetectionGlobale>;

// Drops a withheld detection, or lists its removal when it was sent.
void RetireOuOublie(Retenues &retenues, evenements::SuppressionDetectionsGlobales &s, boost::uuids::uuid const &id)
{
    if (retenues.erase(id) == 0)
        s.detections.push_back(id);
}

// The caller owns the returned result. It is null when the session has no ctrlCorr or the word is
// null.
InterfaceRovavo_MotResultat *ResultatDe(CorrecteurAsync::Etat &e, sMotPourPrismeMots const &cle)
{
    return e.ctrlCorr && !cle.EstNul() ? e.ctrlCorr->DonneMotResultatPourMotPrisme(cle.PreteMot()) : nullptr;
}

// Registers the new words, then adds the sentence's occurrences. A word with etymologies changes
// shape at its second occurrence. If both come in this call, the first was only withheld, so three
// detections go out (the group and its two members) and no removal. If the first was sent by an
// earlier call, its old identifier is also removed.
void OccurrencesPhrase(CorrecteurAsync &c, ContexteMotsPourPrismeMots &x,
                       correcteur::incremental::IterateurPhrases const &phrase,
                       std::vector<OccurrenceMotPourPrismeMots> const &occurrences,
                       std::vector<DetailsMotPourPrismeMots> const &details)
{
    CorrecteurAsync::Etat &e = CorrecteurAsyncHelper::EtatDe(c);
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsPrismes;
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = kTypeDetectionsPrismes;
    Retenues retenues;

    // The words new to the text.
    for (DetailsMotPourPrismeMots const &d : details) {
        // A word that serves neither prism, or is already known, is skipped, so a known word keeps
        // its identifier.
        if ((!d.estMotPourPrismeMots && !d.aEtymologies) || x.mots.contains(d.mot))
            continue;
        auto mot = std::make_shared<MotCache>();
        mot->id = libquorvel::NouvelUuid();
        mot->pourPrismeMots = d.estMotPourPrismeMots;
        mot->aOrigines = d.aEtymologies;
        correcteur::analyse::MotPourDetectionsGlobales m;
        m.id = mot->id;
        // Without a result the word is still announced, with its form and category left as
        // constructed.
        std::unique_ptr<InterfaceRovavo_MotResultat, CacheMotsResultats::Supprime> resultat(ResultatDe(e, d.mot));
        if (resultat) {
            m.formeCanonique = resultat->ChaineMot();
            m.categorie = resultat->ChaineCateg();
        }
        m.categorieGrossiere = d.mot.CategGrossiere();
        m.langue = d.langue;
        // Etymologies with the same naissance and noLangueSimple count once: three entries of
        // which two agree give two origins.
        for (EtymologieMot const &o : d.etymologies) {
            correcteur::analyse::Origine origine{o.naissance, o.noLangueSimple};
            if (std::find(m.origines.begin(), m.origines.end(), origine) == m.origines.end())
                m.origines.push_back(origine);
        }
        x.mots.emplace(d.mot, std::move(mot));
        n.nouveauxMots.push_back(std::move(m));
    }

    // The occurrences.
    auto &liste = x.phrases[phrase];
    // The sentence's list holds the owning pointers to its occurrences; the word keeps only weak
    // ones. An occurrence points back to its word with a shared pointer, so owning in both
    // directions would keep them alive for ever.
    for (OccurrenceMotPourPrismeMots const &o : occurrences) {
        auto const itMot = x.mots.find(o.mot);
        if (itMot == x.mots.end())
            continue;
        std::shared_ptr<MotCache> const &mot = itMot->second;
        // A word may serve both prisms and then gets two separate occurrences. This one leaves its
        // word pointer empty, which makes PhraseLiberee retract its detection and skip the group
        // handling.
        if (mot->pourPrismeMots) {
            auto occ = std::make_shared<Occurrence>(Occurrence{libquorvel::NouvelUuid(), o.debut, o.dernierJeton, {}});
            n.detections.push_back(Detection(occ->id, std::nullopt, OccurrenceDe(o.debut, o.dernierJeton),
                                             kPrismeMots, IdentPrismeMots(mot->id), mot->id));
            liste.push_back(std::move(occ));
        }
        if (!mot->aOrigines)
            continue;
        // Tested before the new occurrence is added, so a size of 1 means that this is the second
        // one. Later ones find idGroupe set and join the group directly.
        if (mot->occurrences.size() == 1) {
            // The word becomes a group: its lone occurrence joins it under a new
            // identifier.
            boost::uuids::uuid const groupe = libquorvel::NouvelUuid();
            n.detections.push_back(
                Detection(groupe, std::nullopt, std::nullopt, kPrismeEtymologie, IdentPrismeEtymologie(), mot->id));
            mot->idGroupe = groupe;
            if (auto premiere = mot->occurrences.begin()->second.lock()) {
                RetireOuOublie(retenues, s, premiere->id);
                // The change is made in the shared object, so the sentence that owns this
                // occurrence will later retract it by its current identifier.
                premiere->id = libquorvel::NouvelUuid();
                n.detections.push_back(DetectionEtymologie(premiere->id, groupe, *premiere, *mot));
            }
        }
        auto occ = std::make_shared<Occurrence>(Occurrence{libquorvel::NouvelUuid(), o.debut, o.dernierJeton, mot});
        mot->occurrences.emplace(o.debut, occ);
        DetectionGlobale d = DetectionEtymologie(occ->id, mot->idGroupe, *occ, *mot);
        // A lone detection waits in retenues, because a later occurrence in this call may still
        // turn the word into a group.
        if (mot->idGroupe)
            n.detections.push_back(std::move(d));
        else
            retenues.emplace(occ->id, std::move(d));
        liste.push_back(std::move(occ));
    }
    // What is still withheld now is final. It leaves in identifier order, not in text order.
    for (auto &[id, d] : retenues)
        n.detections.push_back(std::move(d));

    // Removals go before additions, so the old lone detection is withdrawn before its replacement
    // under the group is announced.
    if (!s.detections.empty())
        CorrecteurAsyncHelper::Journalise(c, std::move(s));
    if (!n.detections.empty() || !n.nouveauxMots.empty())
        CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

// Undoes what OccurrencesPhrase added for the sentence. When both members of a group of two are in
// it, the first erasure dissolves the group and withholds the second member under a new
// identifier; the next pass then drops that withheld detection. Three removals go out (both
// members and the group) and no addition.
void PhraseLiberee(CorrecteurAsync &c, ContexteMotsPourPrismeMots &x,
                   correcteur::incremental::IterateurPhrases const &phrase,
                   std::vector<sMotPourPrismeMots> const &partis)
{
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = kTypeDetectionsPrismes;
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsPrismes;
    Retenues retenues;

    if (auto const itPhrase = x.phrases.find(phrase); itPhrase != x.phrases.end()) {
        for (std::shared_ptr<Occurrence> const &r : itPhrase->second) {
            RetireOuOublie(retenues, s, r->id);
            if (!r->mot)
                continue;
            MotCache &mot = *r->mot;
            // The group ends only when exactly one member is left: from three, one erasure leaves
            // two and the group stays; the next leaves one and it dissolves.
            if (mot.occurrences.erase(r->debut) == 0 || mot.occurrences.size() != 1 || !mot.idGroupe)
                continue;
            // One occurrence left: the group dissolves and the occurrence is
            // shown alone again.
            if (auto reste = mot.occurrences.begin()->second.lock()) {
                RetireOuOublie(retenues, s, reste->id);
                reste->id = libquorvel::NouvelUuid();
                retenues.insert_or_assign(reste->id, DetectionEtymologie(reste->id, std::nullopt, *reste, mot));
            }
            s.detections.push_back(*mot.idGroupe);
            mot.idGroupe.reset();
        }
        x.phrases.erase(itPhrase);
        for (auto &[id, d] : retenues)
            n.detections.push_back(std::move(d));
    }

    // Handled even when the sentence was not in the context. The entry is erased, so a word that
    // comes back is registered again under another identifier.
    for (sMotPourPrismeMots const &cle : partis) {
        auto const it = x.mots.find(cle);
        if (it == x.mots.end())
            continue;
        if (it->second)
            s.suppressionMots.push_back(it->second->id);
        x.mots.erase(it);
    }

    if (!s.detections.empty() || !s.suppressionMots.empty())
        CorrecteurAsyncHelper::Journalise(c, std::move(s));
    if (!n.detections.empty())
        CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

} // namespace

// The first two callbacks share one context, made afresh by each call, so that one can undo what
// the other recorded. They use it without a lock and must not overlap, and the session must
// outlive them, since they hold a plain pointer to it.
AccumulateurMotsPourPrismeMots::Rappels CorrecteurAsyncHelper::DonneCallbacksMotsPourPrismeMots(CorrecteurAsync *c)
{
    auto x = std::make_shared<ContexteMotsPourPrismeMots>();
    return {[c, x](correcteur::incremental::IterateurPhrases const &phrase,
                   std::vector<OccurrenceMotPourPrismeMots> const &occurrences,
                   std::vector<DetailsMotPourPrismeMots> const &details) {
                OccurrencesPhrase(*c, *x, phrase, occurrences, details);
            },
            [c, x](correcteur::incremental::IterateurPhrases const &phrase,
                   std::vector<sMotPourPrismeMots> const &partis) { PhraseLiberee(*c, *x, phrase, partis); },
            [c, x](correcteur::analyse::MajGraphe &&maj) { Journalise(*c, std::move(maj)); }};
}

// The cache owns the results and the caller only borrows them, so it must not delete the pointer.
// The function shares ownership of the cache, which therefore lives at least as long as the
// function.
AccumulateurMotsPourPrismeMots::FctPreteMotRes
CorrecteurAsyncHelper::DonneFctPreteMotRes(CorrecteurAsync *c, std::shared_ptr<CacheMotsResultats> cache)
{
    return [c, cache](sMotPourPrismeMots const &cle) -> InterfaceRovavo_MotResultat * {
        auto const it = cache->resultats.find(cle);
        if (it != cache->resultats.end())
            return it->second.get();
        // A word without a result is not asked for again.
        return cache->resultats.emplace(cle, ResultatDe(*c->e, cle)).first->second.get();
    };
}

// Gives word identifiers with their scores. When there is no ctrlCorr, no interface or no result,
// the field holds the word alone, so it is not empty.
AccumulateurMotsPourPrismeMots::FctDonneChampLexical CorrecteurAsyncHelper::DonneFctDonneChampLexical(CorrecteurAsync *c)
{
    return [c](InterfaceRovavo_MotResultat &mot) {
        AccumulateurMotsPourPrismeMots::ChampLexical champ;
        // The word itself always leads its field.
        champ.emplace(mot.DonneIdMot(), 1.1f);
        InterfaceRovavoImpl *rovavo = c->e->ctrlCorr ? c->e->ctrlCorr->DonneInterfaceRovavo() : nullptr;
        if (rovavo != nullptr) {
            std::unique_ptr<ResultatsChLexPourRecherche> const resultats = rovavo->DonneChampLexicalPourRecherche(&mot);
            if (resultats)
                resultats->DonneScoresIdMots(champ);
        }
        return champ;
    };
}

} // namespace correcteur::async
