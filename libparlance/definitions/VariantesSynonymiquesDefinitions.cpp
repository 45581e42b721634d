// The synonymic variants of the definitions article: collected per sense and
// per locution, cleaned of what the formulations already say, grouped by marks,
// and, for the converted word, the variants note with each variant's share of
// usage.

#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include <algorithm>
#include <cmath>

#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesDefinitionsML.h"

using Conv = XMLConvertisseurDefinitionsML;
using Gen = XMLGenerateurDefinitionsImpl;

namespace {

using MotPossede = std::unique_ptr<InterfaceRovavo_MotResultat>;

// Marks are identified by number alone; a different text under the same number still counts as
// present.
bool ContientMarque(Gen::Marques const &marques, int32_t numero)
{
    return std::any_of(marques.begin(), marques.end(),
                       [numero](Gen::Marque const &m) { return m.noMarque == numero; });
}

// Removes from marques every mark whose number is in retirees.
void RetireMarques(Gen::Marques &marques, Gen::Marques const &retirees)
{
    marques.remove_if([&retirees](Gen::Marque const &m) { return ContientMarque(retirees, m.noMarque); });
}

} // namespace

// Builds the variant record of a word, which must not be null. Bit 0 of drapeaux comes from
// MarqueVarSyn and becomes avecLien in RegroupeVarSyn, where texte2 and texte3 become the word and
// inflection identifiers.
Conv::VarianteSynonymique Conv::FabriqueVariante(InterfaceRovavo_MotResultat const *mot, Marques marques)
{
    VarianteSynonymique variante;
    variante.texte = mot->FormeCanonique();
    NormaliseChaineVarSyn(variante.texte);
    variante.marques = std::move(marques);
    variante.numero = mot->NoMot();
    // Zero means no nested article; CreeGensLocsPourVarSyn later gives a position from 1 to the
    // variants that get one.
    variante.position = 0;
    variante.drapeaux = MarqueVarSyn(mot) ? 1 : 0;
    variante.fragment = mot->DonneFragmentEncoday(false);
    variante.texte2 = mot->DonneClePrimaire(kClePrimaireMot);
    variante.texte3 = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    return variante;
}

// The word's own marks come first. Those of its definition are used only when it has exactly one,
// since with several there would be no single set to choose. A null structure gives an empty list.
Conv::Marques Conv::MarquesDeStructure(std::shared_ptr<StructureDefsMotML> const &structure)
{
    Marques marques;
    if (!structure)
        return marques;
    if (!structure->Marques.EstVide()) {
        TraiterListeMarques(structure->Marques, marques);
    } else if (structure->IdsDefinitions.Taille() == 1) {
        DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
        if (auto def = donnees ? donnees->DonneStructureDef(structure->IdsDefinitions.Premier()) : nullptr)
            TraiterListeMarques(def->Marques, marques);
    }
    return marques;
}

void Conv::TraiterVarSynMotSurLoc(uint32_t noMot, Niveau *niveau)
{
    MotPossede mot(CreeMotResultat(noMot));
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    std::shared_ptr<StructureDefsMotML> const structure = donnees ? donnees->DonneStructureDefsMot(noMot) : nullptr;
    // Only locutions with a non-empty canonical form become variants of the level. The structure
    // may be null here, as MarquesDeStructure accepts that.
    if (!mot || mot->FormeCanonique().EstVide() || !EstLocution(mot.get()))
        return;
    niveau->variantesSynonymiques.push_back(FabriqueVariante(mot.get(), MarquesDeStructure(structure)));
}

void Conv::NettoieDoublonsVarSynsFormulations(std::list<VarianteSynonymique> &variantes,
                                              std::list<ChMarque> const &formulations)
{
    // With more formulations than variants, the whole variant list is dropped without comparing
    // texts: three formulations against two variants leave none. Otherwise each formulation
    // removes the variants that duplicate it.
    if (formulations.size() > variantes.size()) {
        variantes.clear();
        return;
    }
    for (ChMarque const &formulation : formulations)
        variantes.remove_if([&formulation](VarianteSynonymique const &v) {
            return SontFormulationsDoublons(v.texte, formulation.texte);
        });
}

void Conv::NettoyerMarquesDoublonsDefVarSynSens(ListeNiveaux &niveaux)
{
    for (auto &niveau : niveaux) {
        // A super sense is not cleaned itself, but its children are still visited below.
        if (!niveau->estSuperSens) {
            NettoieMarquesVarSyn(niveau->variantesSynonymiques, niveau->marques);
            // The marks of each formulation are applied after those of the sense, so a variant is
            // cleaned against both.
            for (ChMarque &formulation : niveau->formulations)
                if (!formulation.marques.empty())
                    NettoieMarquesVarSyn(niveau->variantesSynonymiques, formulation.marques);
        }
        NettoyerMarquesDoublonsDefVarSynSens(niveau->sousNiveaux);
    }
}

// Only neighbouring senses are joined, since each is compared with the last entry of the new list.
// Identical formulations separated by another sense stay apart.
void Conv::RegrouperDefsFormulationsIdentiques(ListeNiveaux &niveaux)
{
    ListeNiveaux nouvelle;
    for (auto &niveau : niveaux) {
        Niveau *precedent = nouvelle.empty() ? nullptr : nouvelle.back().get();
        // Both levels must have synonymic variants and the same non-empty formulations in the same
        // order. The sizes are compared first because this form of std::equal does not check the
        // length of the second list.
        bool const rejoint =
            precedent && precedent->aVariantesSynonymiques && !precedent->formulations.empty() &&
            niveau->aVariantesSynonymiques && niveau->formulations.size() == precedent->formulations.size() &&
            std::equal(niveau->formulations.begin(), niveau->formulations.end(), precedent->formulations.begin(),
                       [](ChMarque const &a, ChMarque const &b) { return ChMarquesEgales(a, b); });
        if (!rejoint) {
            nouvelle.push_back(std::move(niveau));
            continue;
        }
        // An empty text is the sign of a group made earlier. With senses A, B and C alike, B turns
        // A into a group holding A and B, then C finds that group and goes straight into it.
        if (!precedent->texte.EstVide()) {
            // The previous sense becomes the first of a group that shows the
            // shared formulations once.
            auto groupe = std::make_unique<Niveau>(nullptr);
            // The formulations are copied to the group before they are cleared from the first
            // sense. Its pointer is also moved out before pop_back, which would otherwise leave
            // nothing to re-attach.
            groupe->formulations = precedent->formulations;
            groupe->aVariantesSynonymiques = precedent->aVariantesSynonymiques;
            std::unique_ptr<Niveau> premier = std::move(nouvelle.back());
            nouvelle.pop_back();
            premier->formulations.clear();
            premier->texte.MajusculisePremiereLettre();
            premier->parent = groupe.get();
            groupe->sousNiveaux.push_back(std::move(premier));
            nouvelle.push_back(std::move(groupe));
        }
        // Read again from the list, because precedent may now point to the first sense inside the
        // new group.
        Niveau *groupe = nouvelle.back().get();
        niveau->formulations.clear();
        niveau->texte.MajusculisePremiereLettre();
        niveau->parent = groupe;
        groupe->sousNiveaux.push_back(std::move(niveau));
    }

    // Marks that every sense of a group carries are shown once, on the group.
    for (auto &groupe : nouvelle) {
        // A level with a text is an ordinary sense; only groups without text that have
        // formulations and children are treated here.
        if (!groupe->texte.EstVide() || groupe->formulations.empty() || groupe->sousNiveaux.empty())
            continue;
        // Looking at the first child's marks is enough, since a mark carried by every child must
        // be among them. Children marked {1, 2} and {2, 3} put 2 on the group and keep {1} and
        // {3}.
        for (Marque const &marque : groupe->sousNiveaux.front()->marques) {
            bool const partout = std::all_of(groupe->sousNiveaux.begin(), groupe->sousNiveaux.end(),
                                             [&marque](std::unique_ptr<Niveau> const &enfant) {
                                                 return ContientMarque(enfant->marques, marque.noMarque);
                                             });
            if (partout)
                groupe->marques.push_back(marque);
        }
        for (auto &enfant : groupe->sousNiveaux)
            RetireMarques(enfant->marques, groupe->marques);
    }
    niveaux = std::move(nouvelle);
}

// Creates a nested generator for each variant of the locution that can be converted, and hands it
// to the locution. It has to run before RegroupeVarSyn, which copies the positions and empties the
// variant list.
void Conv::CreeGensLocsPourVarSyn(Locution *locution, uint32_t noLocution)
{
    int32_t compteur = 1;
    for (VarianteSynonymique &variante : locution->niveau->variantesSynonymiques) {
        // The locution being converted is one of its own variants here; it gets position 0 and no
        // nested article.
        if (static_cast<uint32_t>(variante.numero) == noLocution) {
            variante.position = 0;
            continue;
        }
        MotPossede mot(CreeMotResultat(static_cast<unsigned>(variante.numero)));
        if (!mot)
            continue;
        std::unique_ptr<XMLConvertisseurDefinitionsML> imbrique(CreeConvertisseur(mot.get()));
        if (!imbrique)
            continue;
        // The current word is put on the nested converter's stack before GenerateurConvertisseur
        // is called, so it is already there when the conversion starts.
        imbrique->pileMots.push_back(_MotResultat());
        std::unique_ptr<Gen> gen = imbrique->GenerateurConvertisseur();
        if (!gen)
            continue;
        locution->generateurs.push_back(std::move(gen));
        // The counter advances only when a generator is added, so variants that were skipped leave
        // no gap: if the second of three fails, the others get 1 and 2.
        variante.position = compteur++;
    }
}

// Adds the examples of each variant to the locution's senses, pairing the two by rank. It reads
// the level's variant list, so it must come before RegroupeVarSyn clears it.
void Conv::AjouteExemplesDesVarSyn(Locution *locution)
{
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    if (!donnees)
        return;
    Niveau *niveau = locution->niveau.get();
    for (VarianteSynonymique const &variante : niveau->variantesSynonymiques) {
        std::shared_ptr<StructureDefsMotML> const structure =
            donnees->DonneStructureDefsMot(static_cast<unsigned>(variante.numero));
        // Pairing by rank makes sense only with equal counts; it also keeps the iterator below
        // from running past the last sense.
        if (!structure || structure->IdsDefinitions.Taille() != niveau->sousNiveaux.size())
            continue;
        auto sens = niveau->sousNiveaux.begin();
        for (uint64_t const numero : structure->IdsDefinitions)
            AjouteExemplesVarSynDansNiveau(numero, (sens++)->get());
    }
}

void Conv::AjouteExemplesVarSynDansNiveau(uint64_t noDefinition, Niveau *niveau)
{
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    std::shared_ptr<StructureDefML> const def = donnees ? donnees->DonneStructureDef(noDefinition) : nullptr;
    if (!def)
        return;
    for (nbk::ChaineN const &texte : def->Exemples) {
        ChMarque exemple;
        exemple.texte = UniChaine(texte);
        // The text is processed before the comparison, so that it is compared in the form in which
        // it would be stored.
        TraiteTexte(exemple.texte);
        bool const present = std::any_of(niveau->exemples.begin(), niveau->exemples.end(),
                                         [&exemple](ChMarque const &e) { return ChMarquesEgales(e, exemple); });
        if (!present)
            niveau->exemples.push_back(std::move(exemple));
    }
    // The level tree is finite, so pairing its children ends even when
    // damaged data makes a definition its own descendant.
    if (niveau->sousNiveaux.size() != def->IdsSousDefinitions.Taille())
        return;
    auto enfant = niveau->sousNiveaux.begin();
    for (uint64_t const numero : def->IdsSousDefinitions)
        AjouteExemplesVarSynDansNiveau(numero, (enfant++)->get());
}

// Moves the locution's variants into groups that share the same marks. Groups are created in order
// of first appearance, then sorted so that those with the fewest marks come first.
void Conv::RegroupeVarSyn(Locution *locution)
{
    auto &groupes = locution->groupesVarSyn;
    for (VarianteSynonymique const &variante : locution->niveau->variantesSynonymiques) {
        Gen::GroupeVariantesSynonymiques::Entree entree;
        entree.texte = variante.texte;
        entree.numero = variante.numero;
        entree.position = variante.position;
        entree.avecLien = (variante.drapeaux & 1) != 0;
        entree.fragment = variante.fragment;
        entree.idMot = variante.texte2;
        entree.idMotFlexion = variante.texte3;
        auto groupe = std::find_if(groupes.begin(), groupes.end(), [&variante](auto const &g) {
            return MarquesEgales(g.marques, variante.marques);
        });
        // No group has these marks yet, so one is opened at the end; groupe must then point to it,
        // as end() cannot be dereferenced.
        if (groupe == groupes.end()) {
            groupes.emplace_back();
            groupes.back().marques = variante.marques;
            groupe = std::prev(groupes.end());
        }
        groupe->variantes.push_back(std::move(entree));
    }
    // From here on the variants exist only in the groups, so steps that read the level's list must
    // already have run.
    locution->niveau->variantesSynonymiques.clear();
    // std::list::sort is stable: groups with as many marks keep their order.
    groupes.sort([](auto const &a, auto const &b) { return a.marques.size() < b.marques.size(); });
}

// Returns true for an empty list of groups; PlaceMarquesLocutionMonosemique excludes that case
// before calling.
bool Conv::EstDansTousLesGroupes(std::list<Gen::GroupeVariantesSynonymiques> const &groupes, Marque const &marque)
{
    return std::all_of(groupes.begin(), groupes.end(),
                       [&marque](auto const &g) { return ContientMarque(g.marques, marque.noMarque); });
}

// Lifts the marks common to all groups onto the first sense, replacing the marks it had. Groups
// {1, 2} and {2} give the sense {2} and leave {1} and {}. Without groups or senses nothing
// changes.
void Conv::PlaceMarquesLocutionMonosemique(Locution *locution)
{
    auto &groupes = locution->groupesVarSyn;
    if (groupes.empty() || locution->niveau->sousNiveaux.empty())
        return;
    Niveau *sens = locution->niveau->sousNiveaux.front().get();
    sens->marques.clear();
    Marques communes;
    for (Marque const &marque : groupes.front().marques)
        if (EstDansTousLesGroupes(groupes, marque)) {
            sens->marques.push_back(marque);
            communes.push_back(marque);
        }
    // Removal waits until the loop above is over, because that loop reads the first group's marks
    // and tests every group; removing a mark earlier would disturb both.
    for (auto &groupe : groupes)
        RetireMarques(groupe.marques, communes);
}

// Removes, from the level and all its descendants, the variants whose text is in liste. liste must
// not be the variant list of a level in this tree, since it would be changed while it is being
// read.
void Conv::EliminerDuNiveauLesVarSynDeLaListe(Niveau *niveau, std::list<VarianteSynonymique> const &liste)
{
    niveau->variantesSynonymiques.remove_if([&liste](VarianteSynonymique const &v) {
        return std::any_of(liste.begin(), liste.end(),
                           [&v](VarianteSynonymique const &autre) { return v.texte.Egal(autre.texte); });
    });
    for (auto &enfant : niveau->sousNiveaux)
        EliminerDuNiveauLesVarSynDeLaListe(enfant.get(), liste);
}

void Conv::RemplisNoteVarianteSynonymiqueMot()
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || !structureMot || structureMot->NosAtomes.EstVide())
        return;
    DonneesDefinitionsML *donnees = DonneDonneesDefinitions();
    uint32_t const propre = static_cast<uint32_t>(mot->NoMot());

    // The direct variants, then the variants of each, once each, in first-seen order.
    std::vector<uint32_t> candidats;
    // The word itself is refused because a variant often lists it in return. Duplicates are found
    // by a linear search, which keeps the order of arrival.
    auto prends = [&candidats, propre](uint32_t numero) {
        if (numero != propre && std::find(candidats.begin(), candidats.end(), numero) == candidats.end())
            candidats.push_back(numero);
    };
    // The search stops at two steps. With direct variants 5 and 7, where 5 lists 9 and 7, the
    // candidates are 5, 9, 7.
    for (uint32_t const numero : structureMot->NosAtomes) {
        prends(numero);
        if (auto structure = donnees ? donnees->DonneStructureDefsMot(numero) : nullptr)
            for (uint32_t const second : structure->NosAtomes)
                prends(second);
    }

    bool const locutionAttendue = EstLocution(mot);
    bool memeGenre = true;
    Gen::VarianteGlobale &note = generateur->variante2;
    // The reference of the marks a variant need not repeat: those of the only
    // sense, or else the word's own.
    Marques reference = generateur->marquesPremierNiveau;
    // The sense's marks replace the word's only when there is a single definition and it has
    // marks; with several senses no one set would hold for all.
    if (generateur->definitions.size() == 1 && !generateur->definitions.front()->marques.empty())
        reference = generateur->definitions.front()->marques;

    std::vector<typFrequenceVarianteSynonymique> entrees;
    for (uint32_t const numero : candidats) {
        MotPossede variante(CreeMotResultat(numero));
        if (!variante || variante->EstVide())
            continue;
        UniChaine const texte = variante->FormeCanonique();
        // One variant of the other kind, a locution for a simple word or the reverse, rules out
        // the shares of usage for the whole note. The variant is still listed with its link.
        if (EstLocution(variante.get()) != locutionAttendue)
            memeGenre = false;
        Marques marques = MarquesDeStructure(donnees ? donnees->DonneStructureDefsMot(numero) : nullptr);
        NettoieMarquesVariante(marques, reference);
        typFrequenceVarianteSynonymique entree;
        entree.textes.Ajoute(texte);
        // Copied here because the same marks are moved into the note's line just below; swapping
        // the two steps would leave this entry without marks.
        entree.marques = marques;
        entree.frequence = DonneFrequenceUsage(variante.get());
        entrees.push_back(std::move(entree));
        ChMarque ligne;
        ligne.marques = std::move(marques);
        ligne.texte = texte;
        note.textes.push_back(std::move(ligne));
        StockeLien(texte, variante.get());
    }
    // The texts and links are already in the note, so skipping this step loses only the
    // frequencies.
    if (memeGenre)
        RemplisFrequenceVarianteSynonymiqueMot(entrees);
}

// Keeps one link per text: a second word with the same canonical form replaces the fragment stored
// for the first.
void Conv::StockeLien(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot)
{
    // The link table keeps, per text, the encoded fragment of the word's article.
    Gen::VarianteGlobale &note = generateur->variante2;
    UniChaine const fragment = mot->DonneFragmentEncoday(false);
    auto existant = std::find_if(note.paires.begin(), note.paires.end(),
                                 [&texte](auto const &paire) { return paire.first == texte; });
    if (existant != note.paires.end())
        existant->second = fragment;
    else
        note.paires.emplace_back(texte, fragment);
}

// Computes each variant's share of usage among the variants and the word itself. The word is
// appended to entrees, so the caller's vector is changed.
void Conv::RemplisFrequenceVarianteSynonymiqueMot(std::vector<typFrequenceVarianteSynonymique> &entrees)
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || SansFrequence(mot) || entrees.empty())
        return;
    typFrequenceVarianteSynonymique propre;
    UniChaine const forme = mot->FormeCanonique();
    propre.textes.Ajoute(forme);
    propre.frequence = DonneFrequenceUsage(mot);
    entrees.push_back(std::move(propre));
    StockeLien(forme, mot);

    // Frequencies are summed in 64 bits: a few very common variants would
    // overflow a 32-bit total and give negative shares.
    uint64_t somme = 0;
    for (typFrequenceVarianteSynonymique const &e : entrees) {
        // One unknown frequency would distort every share, so a zero abandons the calculation
        // before anything is written to the percentages. It also guarantees a non-zero sum for the
        // division below.
        if (e.frequence == 0)
            return;
        somme += e.frequence;
    }
    Gen::VarianteGlobale &note = generateur->variante2;
    // scalaire set: the note shows the percentages.
    note.scalaire = 1;
    note.type = 2;
    std::vector<Gen::VarianteGlobale::Variante> lignes;
    for (typFrequenceVarianteSynonymique &e : entrees) {
        // The cast makes the division a floating-point one. Frequencies 300 and 100 give 75 and
        // 25. Each share is rounded separately, so the total can miss 100: three equal frequencies
        // give 33 each.
        e.pourcentage = static_cast<int32_t>(std::round(static_cast<double>(e.frequence) / somme * 100.0));
        Gen::VarianteGlobale::Variante ligne;
        ligne.formes = e.textes;
        ligne.marques = e.marques;
        for (UniChaine const &t : e.textesSupplementaires)
            ligne.chaines.Ajoute(t);
        ligne.pourcentage = e.pourcentage;
        ligne.drapeau1 = e.octet1 != 0;
        ligne.drapeau2 = e.octet2 != 0;
        lignes.push_back(std::move(ligne));
    }
    // Largest share first, then fewest marks, then the order of the first text. formes[0] exists
    // because every entry received a text when it was created. Shares are compared after rounding,
    // so close frequencies can tie and fall to the later criteria.
    std::stable_sort(lignes.begin(), lignes.end(), [](auto const &a, auto const &b) {
        if (a.pourcentage != b.pourcentage)
            return a.pourcentage > b.pourcentage;
        if (a.marques.size() != b.marques.size())
            return a.marques.size() < b.marques.size();
        return a.formes[0] < b.formes[0];
    });
    for (auto &ligne : lignes)
        note.variantes.Ajoute(std::move(ligne));
    // Reached only when all the shares were computed; the early returns leave this flag as it was.
    generateur->aComplements = true;
}
