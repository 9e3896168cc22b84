// The tutorial mask: it darkens the whole screen by the vertex alpha, except a round spot of diameter
// `width` (screen pixels) around (posX, posY), whose edge fades over `blur` pixels.
#pragma queue Transparent
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite off
#pragma ztest Always
#pragma cull off
#pragma default blur 3
#pragma default width 100

uniform float blur;
uniform float width;
uniform float posX;
uniform float posY;
VARYING float alpha;

#vertex
void main() {
  alpha = a_color.a;
  gl_Position = wp_ObjectToClip(a_position);
}

#fragment
void main() {
  float distance = length(gl_FragCoord.xy - vec2(posX, posY));
  float radius = width * 0.5;
  float outside = smoothstep(radius - blur, radius + blur, distance);
  wp_FragColor = vec4(0.0, 0.0, 0.0, alpha * outside);
}
