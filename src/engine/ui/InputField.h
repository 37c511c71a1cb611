#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text field. A tap gives it the focus (and takes it from any other field); while
// focused it takes the typed text and Backspace, and Return or a tap elsewhere ends the edit.
// With contentType IntegerNumber only digits and one leading minus are kept. The text shows in
// textComponent, the placeholder while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType { Standard = 0, IntegerNumber = 1 };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (in characters)
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    UiEvent<> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Append(const std::string& typed);
    void Show();

    std::string text_;
};

}  // namespace engine
