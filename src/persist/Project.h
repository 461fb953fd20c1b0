#pragma once
// Project files ("*.sun"): the state of the main window's controls and the
// plot's drawing area and origin, as one quoted text: the signature followed
// by the body permuted three times.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kProjectSignature = "|Ilo 2.0|";
// Longest body the format holds (the permutation's counters are 16-bit).
inline constexpr size_t kMaxProjectBody = 32767 - 2;
// Longest encoded text after the signature that a load accepts.
inline constexpr size_t kMaxProjectEncoded = 32767 - 1;
// A larger file is not a project file.
inline constexpr size_t kMaxProjectFileBytes = 1u << 20;

// Odd positions first, then even ones; Ripristina is its inverse, for any length.
std::string Permuta(std::string_view text);
std::string Ripristina(std::string_view text);
std::string Codifica(std::string_view body);
// "" unless the text starts with the signature.
std::string Decodifica(std::string_view text);

std::string ScriviControlli();
void LeggiControlli(const std::string& body);
std::string& AggiungiImpostazione(std::string& body, const std::string& name, double value);
std::string TrovaElemento(const std::string& body, const std::string& name);
std::string TrovaImpostazione(const std::string& body, const std::string& name);
std::string ValoreTag(const std::string& element);
std::string LeggiImpostazione(const std::string& body, const std::string& name);

// The file's bytes for a body; false (with a reason) when the body is too long.
bool projectFileBytes(const std::string& body, std::string& bytes, std::string& reason);
// The body of a project file's bytes; "" when it is not a project file.
std::string projectBody(std::string_view bytes);

// Writes the project file; on failure shows a message naming the file and
// the reason and leaves an existing file as it was.
void SalvaFile(const std::string& fileName);
// Reads, checks and applies a project file, then runs Run; shows
// "File non riconosciuto!" and changes nothing when it is not one.
void ApriFile(const std::string& fileName);
