// Pass 0 blurs _MainTex along _offsets (in texels); pass 1 mixes the blurred _MainTex with _OrgTex by fade.
#pragma zwrite off
#pragma ztest Always
#pragma cull off
#pragma default fade 1

uniform sampler2D _MainTex;
uniform sampler2D _OrgTex;
uniform vec4 _offsets;
uniform float fade;
VARYING vec2 uv;

#vertex
void main() {
  uv = a_uv0;
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
}

#pass Blur
#fragment
void main() {
  vec2 step = _offsets.xy * wp_ScreenParams.zw;
  vec4 sum = texture(_MainTex, uv) * 0.4;
  sum += (texture(_MainTex, uv + step) + texture(_MainTex, uv - step)) * 0.2;
  sum += (texture(_MainTex, uv + step * 2.0) + texture(_MainTex, uv - step * 2.0)) * 0.1;
  wp_FragColor = sum;
}

#pass Combine
#fragment
void main() { wp_FragColor = mix(texture(_OrgTex, uv), texture(_MainTex, uv), fade); }
