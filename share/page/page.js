// The players' page: every state the program pushes replaces the last, in order; a lost
// connection says so and the next one catches up with the newest state.
"use strict";
(function () {
  const texts = document.body.dataset;
  const order = document.getElementById("order");
  const round = document.getElementById("round");
  const turn = document.getElementById("turn");
  const lost = document.getElementById("lost");
  const sizes = [48, 64, 96, 128, 192, 256, 384, 512, 768];
  let last = null;
  let seen = 0;
  let spoken = "";

  function portraitSize(box) {
    const wanted = Math.ceil((box || 160) * (window.devicePixelRatio || 1));
    for (const size of sizes) if (size >= wanted) return size;
    return sizes[sizes.length - 1];
  }

  function show(state) {
    last = state;
    round.textContent = state.round > 0 ? texts.round.replace("%1", state.round) : "";
    const now = state.current >= 0 ? state.units[state.current] : null;
    const said = now ? texts.turn.replace("%1", now.name) : texts.waiting;
    if (said !== spoken) {
      turn.textContent = said;
      spoken = said;
    }
    const width = order.firstElementChild ? order.firstElementChild.clientWidth - 16 : 0;
    const size = portraitSize(width > 0 ? width : Math.min(window.innerWidth, 420));
    const items = [];
    state.units.forEach(function (unit, i) {
      const item = document.createElement("li");
      const isNow = i === state.current;
      const isNext = !isNow && i === state.next;
      if (isNow) item.classList.add("now");
      if (isNext) item.classList.add("next");
      if (unit.dead) item.classList.add("dead");
      if (unit.portrait) {
        const img = document.createElement("img");
        img.alt = "";
        img.src = "portrait/" + unit.portrait + "/" + size;
        item.appendChild(img);
      } else {
        const blank = document.createElement("div");
        blank.className = "noportrait";
        item.appendChild(blank);
      }
      const name = document.createElement("p");
      name.className = "name";
      name.textContent = unit.name;
      item.appendChild(name);
      const marks = [];
      if (isNext) marks.push(texts.next);
      if (unit.dead) marks.push(texts.dead);
      if (marks.length) {
        const mark = document.createElement("p");
        mark.className = "mark";
        mark.textContent = marks.join(" · ");
        item.appendChild(mark);
      }
      if (unit.conditions.length) {
        const tags = document.createElement("p");
        tags.className = "tags";
        unit.conditions.forEach(function (condition) {
          const tag = document.createElement("span");
          tag.textContent = condition[1] > 0 ? condition[0] + " " + condition[1] : condition[0];
          tags.appendChild(tag);
        });
        item.appendChild(tags);
      }
      items.push(item);
    });
    order.replaceChildren.apply(order, items);
    document.body.dataset.seq = state.seq;
  }

  function connect() {
    const url = new URL("live", window.location.href);
    url.protocol = "ws:";
    const socket = new WebSocket(url.href);
    let fresh = true;
    socket.onmessage = function (event) {
      const state = JSON.parse(event.data);
      // The first state of a connection is the newest, whatever came before it.
      if (!fresh && state.seq <= seen) return;
      fresh = false;
      seen = state.seq;
      lost.hidden = true;
      show(state);
    };
    socket.onclose = function () {
      lost.textContent = texts.lost;
      lost.hidden = false;
      setTimeout(connect, 1000);
    };
  }

  let resizing = 0;
  window.addEventListener("resize", function () {
    clearTimeout(resizing);
    resizing = setTimeout(function () { if (last) show(last); }, 200);
  });
  turn.textContent = texts.waiting;
  spoken = texts.waiting;
  connect();
})();
