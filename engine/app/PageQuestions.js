// The page's side of PageQuestions: hrGame.button(label) gives the box, in CSS pixels of the
// page, where a tap presses the button showing that label (null while none would take it), and
// hrGame.text(path) the text of the label on the object at that path (null while it does not
// show). Each answers after the game's next drawn frame.
Module.pageQuestions = [];

(function () {
  function ask(kind, argument) {
    return new Promise(function (answer) {
      Module.pageQuestions.push({kind: kind, argument: String(argument), answer: answer});
    });
  }
  // The game's boxes are in the canvas's drawn pixels, from its bottom left.
  function inPage(found) {
    if (!found) return null;
    var canvas = Module.canvas.getBoundingClientRect();
    var across = canvas.width / found.screen[0];
    var down = canvas.height / found.screen[1];
    return {
      x: canvas.left + found.box[0] * across,
      y: canvas.top + (found.screen[1] - found.box[3]) * down,
      width: (found.box[2] - found.box[0]) * across,
      height: (found.box[3] - found.box[1]) * down,
    };
  }
  window.hrGame = {
    button: function (label) { return ask("button", label).then(inPage); },
    text: function (path) { return ask("text", path); },
  };
})();
