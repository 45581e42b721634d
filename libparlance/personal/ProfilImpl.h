#pragma once

// The engine's profile of silenced words (see Profil.h).
//
// The own file is one JSON document: the file named by the setting
// "alertesMasquees.cheminAlertesMasquees" when it is set, else
// kNomFichierProfil in the personal files folder. It is read at reload and
// rewritten whole (through a temporary file) after every change; members of
// the document and of its entries that the profile does not use survive the
// rewrite. When the document does not exist yet, the reload imports the older
// files ("Mots ignorés.pfl", then "Profil.pfl"), which are never written.
//
// A reload that fails (an unreadable or damaged file, a newer version) keeps
// what was read before the failure and refuses every write of the own file
// until a reload succeeds or the host replaces the whole list
// (ListeMotsTusModifiee): a partial set never overwrites the user's file. A
// failed write is reported once through the alert delegate and answered false;
// every later change tries again and answers its own result.

#include <optional>
#include <set>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/personal/Profil.h"

class PrefsLingPub;

class LIBPARLANCE_EXPORT ProfilImpl : public Profil {
public:
    // The profile's own document in the personal files folder. (The older files
    // are kNomFichierMotsIgnores, the binary list, and kNomFichierProfilPreQ9, the
    // oldest profile, which the French module reads.)
    static constexpr char16_t kNomFichierProfil[] = u"Mots ignorés.json";

    // Keeps the context (which outlives the profile); reads nothing.
    explicit ProfilImpl(ContextePerso &contexte) : contextePerso(contexte) {}
    ProfilImpl(ProfilImpl const &) = default;
    ~ProfilImpl() override;

    bool AjouteMotsTus(MotsResultats const &mots, std::vector<MotIgnore const *> *ajoutes) override;
    bool AjouteMotsTus(MotsTexte const &mots, ControleurMotsTus *ctrl) override;
    bool EnleveMotsTus(MotsResultats const &mots) override;
    bool EnleveMotsTus(MotsTexte const &mots, ControleurMotsTus *ctrl) override;
    bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots) override;

    bool Disponible() const override { return disponible; }
    ContextePerso &DonneContextePerso() override { return contextePerso; }
    ContextePerso const &DonneContextePerso() const override { return contextePerso; }
    PrefsLingPub const &DonnePrefs() const;
    void DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const override;
    bool EstTu(InfoMot const *mot) const override;
    bool EstTu(IdMot const &id) const override;
    bool EstVide() const override { return lesMotsTus.empty() && fragmentsNonResolus.empty(); }
    bool PeutTaireLeMot(InfoMot const *mot) const override;
    // The identifier of a word of a text that may be silenced; empty for null, a
    // word that may not be silenced or word number 0.
    std::optional<IdMot> DonneIdMot(InfoMot const *mot) const;
    // The alert text of a word result; empty for null.
    UniChaine DonneAlerte(InterfaceRovavo_MotResultat const *mot) const;
    // The word results of the words of a text that may be silenced and can be
    // looked up, in set order; owned by the caller. The profile is not changed.
    MotsResultats DonneLesMotsRes(MotsTexte const &mots, ControleurMotsTus *ctrl) const;
    // The fragments read that named no word; the binary list writes them back.
    std::vector<UniChaine> const &DonneFragmentsNonResolus() const { return fragmentsNonResolus; }
    // The last reload failed: writes of the own file are refused.
    bool LectureEchouee() const { return lectureEchouee; }
    // The path of the own document; empty when the personal files folder cannot
    // be determined.
    UniChemin DonneCheminFichierProfil() const;

    void RechargeMotsTus() override { LisMotsTus(); }
    void Initialise() override { LisMotsTus(); }
    void Initialise(nbk::FluxEntree &entree) override;
    void Raz() override;

    void Serialise(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const override;
    void Serialise(nbk::FluxSortie &sortie) const override;
    std::vector<UniChaine> Deserialise(nbk::FluxEntree &entree) const override;
    void InitialiseJSON(nbk::FluxEntree &entree) override;
    void SerialiseJSON(nbk::FluxSortie &sortie, nbk::FluxEntree &entree) const override;
    void SerialiseJSON(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const override;
    void SerialiseJSON(nbk::FluxSortie &sortie) const override;
    std::vector<UniChaine> DeserialiseJSON(nbk::FluxEntree &entree) const override;
    bool FusionneJSON(nbk::FluxEntree &premier, nbk::FluxEntree &second, nbk::FluxSortie &sortie) const override;
    bool FusionneJSON(nbk::FluxEntree &ancetre, nbk::FluxEntree &premier, nbk::FluxEntree &second,
                      nbk::FluxSortie &sortie) const override;
    void ImporteProfilPreQ11() override;

    // The version rules of the JSON document: two parts separated by "." whose
    // first is below 2; and a strictly higher (major, minor) pair.
    static bool EstVersionProfilValide(UniChaine const &version);
    static bool EstVersionPlusRecente(UniChaine const &premiere, UniChaine const &seconde);

protected:
    // Builds words from encoded fragments (added to what the profile holds);
    // those that name no word are kept as unresolved fragments.
    void Initialise(std::vector<UniChaine> const &fragments);
    // Rewrites the own file when it is in use; the result of that write.
    bool EcrisMotsTus();
    // Reloads the words from the own file or, without one, the older files.
    void LisMotsTus();

private:
    using Ensemble = std::set<MotIgnoreImpl>;
    // Finds or inserts the word and completes it with the result.
    void CompleteOuInsere(InterfaceRovavo_MotResultat const *mot);
    InterfaceRovavo_MotResultat *ChercheMotTexte(IdMot const &id, ControleurMotsTus *ctrl) const;

    ContextePerso &contextePerso;
    Ensemble lesMotsTus;
    std::vector<UniChaine> fragmentsNonResolus;
    bool disponible = true;
    bool lectureEchouee = false;
    // The host replaced the whole list after a failed read: the next write
    // replaces the file instead of updating a document that cannot be read.
    bool remplaceDocument = false;
    bool echecEcritureSignale = false;
};
