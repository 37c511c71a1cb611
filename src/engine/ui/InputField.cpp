/*
 * Keeps an edited UTF-8 string and gives keyboard input to the field holding the focus. The focus
 * is one shared reference, so activating a field first ends the edit in the previous one. A click
 * activates; Update then passes typed text to Append, which filters it, and Show copies the result
 * to the text component and toggles the placeholder. Return, a press outside or disabling the
 * field ends the edit and invokes onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/SelectableFields.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The field that has the focus; at most one.
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é" count as
    // one character.
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// The byte length of the text without its last character.
size_t WithoutLast(const std::string& text) {
    size_t end = text.size();
    // Steps back to the last character's lead byte: "aé" has 3 bytes and the result is 1.
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80)
            break;
    }
    return end;
}
}  // namespace

REGISTER_COMPONENT(InputField) {
    RegisterSelectableFields(type);
    type.Enum("contentType", &InputField::contentType, {{"Standard", 0}, {"IntegerNumber", 1}})
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder);
}

void InputField::Start() {
    Show();
}

void InputField::SetText(std::string value) {
    text_.clear();
    Append(value);
}

bool InputField::isFocused() const {
    return Focused().get() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    // The other field goes first, because its deactivation turns text input off and clears the
    // shared focus.
    if (InputField* other = Focused().get(); other != nullptr && other != this)
        other->DeactivateInputField();
    Focused() = this;
    Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!isFocused())
        return;
    // Focus is released before the event, so listeners see the field as no longer focused.
    Focused() = nullptr;
    Input::SetTextInputActive(false);
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Append(const std::string& typed) {
    for (size_t i = 0; i < typed.size();) {
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        // The lead byte tells the character's length, so a character is kept or dropped whole.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string character = typed.substr(i, length);
        i += length;
        if (character == "\n" || character == "\r" || character == "\t")
            continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
            // text_ grows during the loop, so a minus passes only as the first character: "-5-2"
            // becomes "-52".
            const bool minus = character == "-" && text_.empty();
            if (!digit && !minus)
                continue;
        }
        // Checked per character, so a long paste is cut: with limit 3, "ab" plus "cde" becomes
        // "abc".
        if (characterLimit > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit))
            break;
        text_ += character;
    }
    Show();
}

void InputField::Update() {
    Selectable::Update();
    if (!isFocused())
        return;
    if (!Input::inputString().empty())
        Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        text_.resize(WithoutLast(text_));
        Show();
    }
    if (Input::GetKeyDown(KeyCode::Return))
        DeactivateInputField();
    // A press anywhere else ends the edit.
    if (Input::GetMouseButtonDown(0) && !isPointerInside())
        DeactivateInputField();
}

void InputField::Show() {
    if (textComponent)
        textComponent->SetText(text_);
    if (placeholder)
        placeholder->gameObject().SetActive(text_.empty());
}

}  // namespace engine
