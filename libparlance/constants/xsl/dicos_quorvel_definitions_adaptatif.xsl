<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the definitions article and its bubbles.

  The page, its header, marks, highlights, links and note zone are those of
  dicos_quorvel_commun.xsl; the etymology body that the article embeds is
  written by dicos_quorvel_etymologie.xsl. This sheet writes the body of the
  article: the senses under their super-senses, numbered; their formulations,
  examples and translations; the locutions by super-sense and by section; the
  constructions to avoid; the pictures, with the links of the senses to them;
  the places as links to the chosen map service. Any other element is written
  by the shared catch-all (a span of its name with its content).

  As in the shared sheet, no attribute of the document is copied as it is: a
  value becomes a data attribute, a number is read as a number, and a link is
  made only to the program's own scheme, to a web address of a map service,
  or to a picture given as a raster data URI.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:include href="dicos_quorvel_etymologie.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos definitions'"/>
      <xsl:with-param name="script" select="'dicos_quorvel_pages.js'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The page's word, which the page's bubbles ask about (dicos_quorvel_pages.js). -->
  <xsl:template match="contexteFenetre">
    <span id="contexteDefinitions" class="cachee" data-fragment="{@fragment}"
          data-langue="{/dicos/contenant/@xml:lang}"/>
  </xsl:template>

  <!-- ===== The states the page's script reads: not shown ===== -->

  <xsl:template match="etat_surligne_prep | etat_exemples_supp | afficher_trad_def |
                       etat_affiche_decoupage_syll | etat_transcriptions_phonetiques | etat_choix_prononciation |
                       cacher_def_loc | desactive_surveillance_clic_mot"/>

  <!-- ===== Block headers ===== -->

  <!-- The headers of the blocks after the definitions (locutions, sections):
       their title, the headword in place of "{1}". -->
  <xsl:template match="entete[@type != 'def']">
    <xsl:variable name="titre" select="string(@titre_entete)"/>
    <h2>
      <xsl:attribute name="class"><xsl:value-of select="concat('titre_bloc titre_', @type)"/></xsl:attribute>
      <xsl:choose>
        <xsl:when test="contains($titre, '{1}')">
          <xsl:value-of select="substring-before($titre, '{1}')"/>
          <b><xsl:apply-templates select="formecanonique/node()"/></b>
          <xsl:value-of select="substring-after($titre, '{1}')"/>
        </xsl:when>
        <xsl:when test="$titre != ''"><xsl:value-of select="$titre"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="@type_etiquette"/></xsl:otherwise>
      </xsl:choose>
    </h2>
  </xsl:template>

  <!-- ===== Levels and senses ===== -->

  <xsl:template match="niveau">
    <div>
      <xsl:attribute name="class"><xsl:value-of select="concat('niveau niveau_', @type)"/></xsl:attribute>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="supersens">
    <section class="supersens">
      <xsl:if test="@estOtherExpressions = '1'">
        <xsl:attribute name="class">supersens autres_expressions</xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </section>
  </xsl:template>

  <xsl:template match="titre_sens">
    <h3 class="titre_sens"><xsl:apply-templates/></h3>
  </xsl:template>

  <xsl:template match="sous_niveau">
    <div class="sous_niveau">
      <h4 class="titre_sous_niveau"><xsl:value-of select="@supersens"/></h4>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="definition">
    <div class="definition">
      <xsl:if test="number(@id_sens) &gt; 0">
        <xsl:attribute name="id"><xsl:value-of select="concat('sens', number(@id_sens))"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <!-- A sense's line, its number first. -->
  <xsl:template match="ligne">
    <div class="ligne">
      <xsl:if test="parent::definition">
        <xsl:call-template name="qv-numero-sens">
          <xsl:with-param name="sens" select=".."/>
        </xsl:call-template>
      </xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <!-- The senses of the article are numbered 1., 2., ... across its
       super-senses, those of a locution within the locution, the sub-senses
       a), b), ... within their sense; a lone sense has no number. -->
  <xsl:template name="qv-numero-sens">
    <xsl:param name="sens"/>
    <xsl:variable name="parent" select="$sens/ancestor::definition[1]"/>
    <xsl:variable name="locution" select="$sens/ancestor::locution[1]"/>
    <xsl:choose>
      <xsl:when test="$parent">
        <xsl:if test="count($parent/niveau/definition) &gt; 1">
          <span class="numero_sens">
            <xsl:for-each select="$sens">
              <xsl:number count="definition" level="single" format="a)"/>
            </xsl:for-each>
          </span>
          <xsl:text> </xsl:text>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$locution">
        <xsl:if test="count($locution//definition[not(ancestor::definition)]) &gt; 1">
          <span class="numero_sens">
            <xsl:for-each select="$sens">
              <xsl:number count="definition[not(ancestor::definition)]" level="any" from="locution" format="1."/>
            </xsl:for-each>
          </span>
          <xsl:text> </xsl:text>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="contenu" select="$sens/ancestor::contenu[1]"/>
        <xsl:if test="count($contenu//definition[not(ancestor::definition) and not(ancestor::locution)]) &gt; 1">
          <span class="numero_sens">
            <xsl:for-each select="$sens">
              <xsl:number count="definition[not(ancestor::definition) and not(ancestor::locution)]" level="any"
                          from="contenu" format="1."/>
            </xsl:for-each>
          </span>
          <xsl:text> </xsl:text>
        </xsl:if>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="atome">
    <span class="texte_sens"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="formulation">
    <span>
      <xsl:attribute name="class">
        <xsl:value-of select="normalize-space(concat('formulation ', translate(@style, ' ', '')))"/>
      </xsl:attribute>
      <xsl:apply-templates/>
    </span>
    <xsl:text> </xsl:text>
  </xsl:template>

  <xsl:template match="prep">
    <span class="prep"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="liste_exemples">
    <ul class="liste_exemples"><xsl:apply-templates select="exemple"/></ul>
  </xsl:template>

  <xsl:template match="exemple">
    <li class="exemple"><xsl:apply-templates/></li>
  </xsl:template>

  <xsl:template match="def_annotation | note">
    <p class="{local-name()}"><xsl:apply-templates/></p>
  </xsl:template>

  <!-- Proper names: their information lines as a table of label and value. -->
  <xsl:template match="nompropre">
    <dl class="nompropre"><xsl:apply-templates select="info"/></dl>
  </xsl:template>

  <xsl:template match="nompropre/info">
    <dt class="etiquette"><xsl:apply-templates select="etiquette/node()"/></dt>
    <dd class="valeur"><xsl:apply-templates select="valeur/node()"/></dd>
  </xsl:template>

  <!-- ===== Translations ===== -->

  <xsl:template match="traductions">
    <div>
      <xsl:attribute name="class">
        <xsl:value-of select="concat('traductions traductions_', @type)"/>
      </xsl:attribute>
      <xsl:variable name="langue" select="string(traduction[1]/@langue_iso_cible)"/>
      <xsl:if test="$langue = 'fr' or $langue = 'en'">
        <xsl:attribute name="lang"><xsl:value-of select="$langue"/></xsl:attribute>
        <xsl:attribute name="xml:lang"><xsl:value-of select="$langue"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="traduction"/>
    </div>
  </xsl:template>

  <xsl:template match="traduction">
    <span class="traduction">
      <xsl:apply-templates select="contexte_gramm_cible | formulation | contexte | sens_passif | liste"/>
      <xsl:choose>
        <xsl:when test="string(@fragment) != ''">
          <a class="mot_traduction">
            <xsl:call-template name="qv-lien-mot-traduction"/>
            <xsl:apply-templates select="chaine/node()"/>
          </a>
        </xsl:when>
        <xsl:otherwise>
          <span class="mot_traduction"><xsl:apply-templates select="chaine/node()"/></span>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:apply-templates select="sujet | objet"/>
    </span>
    <xsl:if test="string(@separateur) != ''">
      <span class="separateur"><xsl:value-of select="@separateur"/></span>
    </xsl:if>
  </xsl:template>

  <xsl:template name="qv-lien-mot-traduction">
    <xsl:attribute name="data-fragment"><xsl:value-of select="@fragment"/></xsl:attribute>
    <!-- Encoded as the common sheet's word links are: a raw "=" or "+" of a
         base64 fragment would cut the value the program reads. -->
    <xsl:attribute name="href">
      <xsl:text>qorvdico:?action=mot&amp;fragment=</xsl:text>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@fragment)"/></xsl:call-template>
      <xsl:text>&amp;idMot=</xsl:text>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@id_mot)"/></xsl:call-template>
      <xsl:text>&amp;idMotFlexion=</xsl:text>
      <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(@id_mot_flexion)"/></xsl:call-template>
    </xsl:attribute>
  </xsl:template>

  <xsl:template match="traduction/contexte | traduction/contexte_gramm_cible | traduction/sens_passif |
                       traduction/sujet | traduction/objet">
    <span class="{local-name()}"><xsl:apply-templates/></span>
    <xsl:text> </xsl:text>
  </xsl:template>

  <xsl:template match="traduction_non_applicable">
    <p class="traduction_non_applicable"><xsl:apply-templates/></p>
  </xsl:template>

  <!-- ===== Locutions ===== -->

  <xsl:template match="categ_locution">
    <p class="categ_locution"><xsl:value-of select="@type"/></p>
  </xsl:template>

  <xsl:template match="locution">
    <div class="locution"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="titres_locution">
    <h3 class="titres_locution"><xsl:apply-templates select="groupe_varsyn_loc"/></h3>
  </xsl:template>

  <!-- The groups of wordings, " ; " between them, ", " between wordings. -->
  <xsl:template match="groupe_varsyn_loc">
    <xsl:if test="preceding-sibling::groupe_varsyn_loc"><xsl:text> ; </xsl:text></xsl:if>
    <span class="groupe_varsyn_loc">
      <xsl:apply-templates select="liste[@type = 'marque']"/>
      <xsl:if test="liste[@type = 'marque']"><xsl:text> </xsl:text></xsl:if>
      <xsl:for-each select="liste_varsyn_loc_chaines/varsyn_chaine">
        <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
        <xsl:apply-templates select="."/>
      </xsl:for-each>
    </span>
  </xsl:template>

  <xsl:template match="varsyn_chaine">
    <xsl:apply-templates/>
  </xsl:template>

  <!-- A wording with its own article is a link to it. -->
  <xsl:template match="varsyn_texte">
    <xsl:choose>
      <xsl:when test="@avec_lien = '1' and string(@fragment) != ''">
        <a class="varsyn_texte">
          <xsl:call-template name="qv-lien-mot"/>
          <xsl:apply-templates/>
        </a>
      </xsl:when>
      <xsl:otherwise>
        <span class="varsyn_texte"><xsl:apply-templates/></span>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A sense's synonymic variants, ", " between them; a variant that has
       its own article is a link to it. -->
  <xsl:template match="varsyns">
    <span class="varsyns">
      <xsl:for-each select="varsyn">
        <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
        <xsl:apply-templates select="."/>
      </xsl:for-each>
    </span>
  </xsl:template>

  <xsl:template match="varsyn">
    <span class="varsyn"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="varsyn/varsyn_chaine">
    <xsl:choose>
      <xsl:when test="string(@fragment) != ''">
        <a class="varsyn_chaine">
          <xsl:call-template name="qv-lien-mot"/>
          <xsl:apply-templates/>
        </a>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The wording's own article has more to show: the page asks for it with
       the numbers of the locution, of the wording and of the section. -->
  <xsl:template match="est_locution_augmentee">
    <xsl:if test="number(@idx) &gt;= 0 and number(@pos) &gt;= 0 and number(@typ_section) &gt;= 0">
      <span class="locution_augmentee" data-index-loc="{number(@idx)}" data-position-loc="{number(@pos)}"
            data-type-section="{number(@typ_section)}">
        <xsl:text>+</xsl:text>
      </span>
    </xsl:if>
  </xsl:template>

  <!-- ===== Constructions to avoid ===== -->

  <xsl:template match="niveau_locution_fautives">
    <ul class="locutions_fautives"><xsl:apply-templates select="locution_fautive"/></ul>
  </xsl:template>

  <xsl:template match="locution_fautive">
    <li class="locution_fautive"><xsl:apply-templates/></li>
  </xsl:template>

  <xsl:template match="chaine_fautive">
    <s class="chaine_fautive"><xsl:apply-templates/></s>
  </xsl:template>

  <xsl:template match="definition_locution_fautive">
    <span class="definition_locution_fautive"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="type_locution_fautive">
    <span class="type_locution_fautive"><xsl:apply-templates/></span>
    <xsl:text> </xsl:text>
  </xsl:template>

  <!-- ===== Pictures ===== -->

  <xsl:template match="colonneillustration">
    <aside class="colonneillustration"><xsl:apply-templates/></aside>
  </xsl:template>

  <xsl:template match="serieillustration">
    <xsl:if test="illustration">
      <div class="serieillustration"><xsl:apply-templates select="illustration"/></div>
    </xsl:if>
  </xsl:template>

  <!-- Only a picture of a raster type given in the document itself. -->
  <xsl:template match="illustration">
    <xsl:variable name="image" select="string(@image)"/>
    <xsl:if test="starts-with($image, 'data:image/png;base64,') or starts-with($image, 'data:image/jpeg;base64,') or
                  starts-with($image, 'data:image/gif;base64,') or starts-with($image, 'data:image/webp;base64,')">
      <figure class="illustration">
        <xsl:if test="number(@id) &gt; 0">
          <xsl:attribute name="id"><xsl:value-of select="concat('illustration', number(@id))"/></xsl:attribute>
        </xsl:if>
        <img src="{$image}">
          <xsl:attribute name="alt"><xsl:value-of select="."/></xsl:attribute>
        </img>
        <figcaption><xsl:value-of select="."/></figcaption>
      </figure>
    </xsl:if>
  </xsl:template>

  <xsl:template match="lien_vers_illustration">
    <xsl:if test="number(@id) &gt; 0">
      <a class="lien_vers_illustration" href="{concat('#illustration', number(@id))}">
        <xsl:text>🖼</xsl:text>
      </a>
    </xsl:if>
  </xsl:template>

  <!-- ===== Places ===== -->

  <xsl:template match="seriecarte">
    <div class="seriecarte"><xsl:apply-templates select="carte"/></div>
  </xsl:template>

  <!-- A link only to a web address (the map services of the settings). -->
  <xsl:template match="carte">
    <xsl:variable name="url" select="normalize-space(href_externe)"/>
    <p class="carte">
      <xsl:choose>
        <xsl:when test="starts-with($url, 'https://') or starts-with($url, 'http://')">
          <a class="carte externe" href="{$url}"><xsl:apply-templates select="etiquette_carte/node()"/></a>
        </xsl:when>
        <xsl:otherwise>
          <span class="carte"><xsl:apply-templates select="etiquette_carte/node()"/></span>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="etiquette_parent">
        <xsl:text> </xsl:text>
        <span class="etiquette_parent"><xsl:apply-templates select="etiquette_parent/node()"/></span>
      </xsl:if>
      <xsl:if test="coordonnee_centre">
        <xsl:text> </xsl:text>
        <span class="coordonnee_centre"><xsl:apply-templates select="coordonnee_centre/node()"/></span>
      </xsl:if>
    </p>
  </xsl:template>
  <!-- ===== The inflections of the column of precisions ===== -->

  <!-- One row per group of forms of one kind: its label, the text before the
       forms, its marks, then each form with its pronunciations. A label that
       repeats the one above is the invisible separator the document gives. -->
  <xsl:template match="listemorpho">
    <table class="listemorpho"><tbody><xsl:apply-templates select="morpho"/></tbody></table>
  </xsl:template>

  <xsl:template match="morpho">
    <tr class="morpho" data-apercu="{number(@estOKApercu)}">
      <th class="etiquette_morpho"><xsl:apply-templates select="etiquette/node()"/></th>
      <td>
        <xsl:apply-templates select="ch_prefixal_morpho"/>
        <xsl:apply-templates select="liste[@type = 'marque']"/>
        <xsl:apply-templates select="liste_valeur/valeur"/>
      </td>
    </tr>
  </xsl:template>

  <xsl:template match="ch_prefixal_morpho">
    <span class="ch_prefixal_morpho"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="valeur">
    <span class="valeur_morpho">
      <xsl:if test="number(@frequence) &gt;= 0">
        <xsl:attribute name="data-frequence"><xsl:value-of select="number(@frequence)"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="chaine_flexion"/>
      <xsl:apply-templates select="liste_prononciations[number(@afficher_phonetique) = 1]"/>
      <xsl:apply-templates select="bulle_var_phon | decoupage_syll | bulle_prononciation |
                                   bulle_flexion_sans_phonetique | bulle_flexion_var_region"/>
    </span>
  </xsl:template>

  <xsl:template match="chaine_flexion">
    <span class="chaine_flexion"><xsl:apply-templates/></span>
  </xsl:template>

  <!-- The letters that differ from the headword. -->
  <xsl:template match="chaine_flexion//hl">
    <span class="lettres_flexion"><xsl:apply-templates/></span>
  </xsl:template>
  <xsl:template match="espace"><xsl:text> </xsl:text></xsl:template>

  <!-- Each pronunciation in both notations, with and without its syllables;
       the page shows the one the user chose. It is a button: the page's script
       sends the window its recording's name, the form pronounced and the
       page's language, and the window plays the recording or has the local
       voice speak the form. -->
  <xsl:template match="liste_prononciations">
    <span class="liste_prononciations" data-idx-morpho="{number(@idx_morpho)}">
      <xsl:apply-templates select="transcriptions_prononciation"/>
    </span>
  </xsl:template>

  <xsl:template match="transcriptions_prononciation">
    <span class="prononciation" role="button" tabindex="0" data-region="{@region}"
          data-idx-phon="{number(@idx_phon)}" data-mot="{normalize-space(../../chaine_flexion)}"
          data-langue="{ancestor::contenant[1]/@xml:lang}">
      <xsl:if test="@nom_fichier_audio">
        <xsl:attribute name="data-audio"><xsl:value-of select="concat(@region, '/', @nom_fichier_audio)"/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates select="transcription"/>
    </span>
  </xsl:template>

  <xsl:template match="transcription">
    <span>
      <xsl:attribute name="class">
        <xsl:choose>
          <xsl:when test="number(@est_maison) = 1">transcription maison</xsl:when>
          <xsl:otherwise>transcription api</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:apply-templates select="decoupage_syll"/>
    </span>
  </xsl:template>

  <xsl:template match="decoupage_syll">
    <span>
      <xsl:attribute name="class">
        <xsl:choose>
          <xsl:when test="number(@avec_decoupage) = 1">avec_decoupage</xsl:when>
          <xsl:otherwise>sans_decoupage</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:apply-templates/>
    </span>
  </xsl:template>

  <!-- The bubbles the page asks for with the form's number. -->
  <xsl:template match="bulle_var_phon | bulle_prononciation">
    <span class="{local-name()}" data-idx-morpho="{number(@idx_morpho)}"/>
  </xsl:template>
  <xsl:template match="bulle_flexion_var_region">
    <span class="bulle_flexion_var_region" data-type-flexion="{number(@type_flexion)}"/>
  </xsl:template>
  <xsl:template match="bulle_flexion_sans_phonetique">
    <span class="bulle_flexion_sans_phonetique"/>
  </xsl:template>

  <!-- The notes on the inflections and the remarks of the blocks. -->
  <xsl:template match="notesflexion">
    <div class="notesflexion"><xsl:apply-templates/></div>
  </xsl:template>
  <xsl:template match="remarque">
    <p class="remarque"><xsl:apply-templates/></p>
  </xsl:template>
  <xsl:template match="remarque/etiquette">
    <span class="etiquette_remarque"><xsl:apply-templates/></span>
  </xsl:template>
  <!-- ===== The phoneme legends of the phonetic bubbles ===== -->

  <!-- Each phoneme with its symbol, a word that has it, the place it is
       mostly heard, and its recordings, named for the page's script; the
       main pronunciation's phonemes before the others. -->
  <xsl:template match="legende_phoneme | legende_phoneme_sans_titre">
    <div class="{local-name()}"><xsl:apply-templates select="phonemes"/></div>
  </xsl:template>

  <xsl:template match="legende_phoneme/phonemes | legende_phoneme_sans_titre/phonemes">
    <ul class="phonemes"><xsl:apply-templates select="phoneme | separateur"/></ul>
  </xsl:template>

  <xsl:template match="phonemes/separateur">
    <li class="separateur" role="separator"/>
  </xsl:template>

  <xsl:template match="phonemes/phoneme">
    <li class="phoneme">
      <xsl:if test="number(@est_optionnel) = 1">
        <xsl:attribute name="class">phoneme optionnel</xsl:attribute>
      </xsl:if>
      <span class="symbole_phoneme"><xsl:value-of select="@apf"/></span>
      <xsl:text> </xsl:text>
      <span class="exemple_phoneme"><xsl:value-of select="exemple"/></span>
      <xsl:if test="string(@region) != ''">
        <xsl:text> </xsl:text>
        <span class="region_phoneme"><xsl:value-of select="concat('(', @region, ')')"/></span>
      </xsl:if>
      <xsl:if test="phoneme_liste_audios[string(@fichiers) != '']">
        <span class="audios_phoneme" data-audios="{phoneme_liste_audios/@fichiers}"/>
      </xsl:if>
    </li>
  </xsl:template>

  <!-- The notes after a legend: where its phonemes are mostly heard, and the
       guide's articles on them, linked when the guide has one. -->
  <xsl:template match="note_region | note_phoneme">
    <p class="{local-name()}">
      <xsl:choose>
        <xsl:when test="string(@langueGuide) != '' and number(@idArticle) &gt; 0">
          <a>
            <xsl:call-template name="qv-lien-guide">
              <xsl:with-param name="langue" select="@langueGuide"/>
              <xsl:with-param name="article" select="@idArticle"/>
            </xsl:call-template>
            <xsl:value-of select="."/>
          </a>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
      </xsl:choose>
    </p>
  </xsl:template>

  <!-- The words that sound like the pronunciation, and where they do. -->
  <xsl:template match="homophones">
    <p class="homophones"><xsl:apply-templates select="homophone | region | virgule"/></p>
  </xsl:template>
  <xsl:template match="homophones/homophone">
    <xsl:if test="preceding-sibling::*"><xsl:text> </xsl:text></xsl:if>
    <span class="homophone"><xsl:value-of select="."/></span>
  </xsl:template>
  <xsl:template match="homophones/region">
    <xsl:text> </xsl:text>
    <span class="region_homophone"><xsl:value-of select="concat('(', ., ')')"/></span>
  </xsl:template>
  <xsl:template match="homophones/virgule">,</xsl:template>
</xsl:stylesheet>