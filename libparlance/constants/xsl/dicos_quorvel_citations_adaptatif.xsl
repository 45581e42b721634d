<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: quotations and examples.

  The page, its header, highlights and censored content are those of
  dicos_quorvel_commun.xsl. Here: each quotation as a block quote with the
  occurrences of the word highlighted, then its source (a literary work with its
  title and author, or a web page); the source becomes a link only when its
  address is http or https. Then the outside search of the examples panel and
  the link to the list of sources, through the program's own scheme. The texts
  of the corpus are written as text, never as markup.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos citations'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="contenu_citations">
    <div class="contenu_citations"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="listecitations">
    <ol class="listecitations"><xsl:apply-templates select="citation"/></ol>
  </xsl:template>

  <xsl:template match="citation">
    <li class="citation">
      <blockquote class="texte_citation"><xsl:apply-templates select="node()[following-sibling::source]"/></blockquote>
      <xsl:apply-templates select="source"/>
    </li>
  </xsl:template>

  <!-- The source: its text, linked when its address is a web address; a
       literary work's title and author after it. -->
  <xsl:template match="source">
    <xsl:variable name="url" select="string(@url)"/>
    <xsl:variable name="texte" select="normalize-space(text()[last()])"/>
    <p class="source {@type}">
      <xsl:choose>
        <xsl:when test="starts-with($url, 'https://') or starts-with($url, 'http://')">
          <a class="externe" href="{$url}">
            <xsl:choose>
              <xsl:when test="$texte != ''"><xsl:value-of select="$texte"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="$url"/></xsl:otherwise>
            </xsl:choose>
          </a>
        </xsl:when>
        <xsl:otherwise>
          <cite class="nom_source"><xsl:value-of select="$texte"/></cite>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="@type = 'litt'">
        <xsl:if test="string(titre) != ''">
          <xsl:text>, </xsl:text><span class="titre"><xsl:value-of select="titre"/></span>
        </xsl:if>
        <xsl:if test="string(auteur) != '' and string(auteur) != $texte">
          <xsl:text> (</xsl:text><span class="auteur"><xsl:value-of select="auteur"/></span><xsl:text>)</xsl:text>
        </xsl:if>
      </xsl:if>
    </p>
  </xsl:template>

  <xsl:template match="infocitation">
    <div class="infocitation"><xsl:apply-templates/></div>
  </xsl:template>

  <!-- The examples' outside search: the engine gives the whole address. -->
  <xsl:template match="infocitation/lien_recherche_externe">
    <xsl:variable name="url" select="string(@requete)"/>
    <xsl:if test="starts-with($url, 'https://') or starts-with($url, 'http://')">
      <p class="lien_recherche_externe"><a class="externe" href="{$url}"><xsl:value-of select="$url"/></a></p>
    </xsl:if>
  </xsl:template>

  <!-- The list of sources, a page of the language module's resources: only a
       path inside them, with no way out of the folder, is offered. -->
  <xsl:template match="listedessources">
    <xsl:variable name="chemin" select="string(@cheminRelatif)"/>
    <xsl:if test="starts-with($chemin, 'Combi/') and not(contains($chemin, '..')) and not(contains($chemin, ':'))
                  and not(contains($chemin, '\')) and (@langue = 'fr' or @langue = 'en')">
      <p class="listedessources">
        <a class="sources" data-chemin="{$chemin}"
           href="{concat('qorvdico:?action=ressource&amp;langue=', @langue, '&amp;cheminRelatif=', $chemin)}">
          <xsl:text>Sources</xsl:text>
        </a>
      </p>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
